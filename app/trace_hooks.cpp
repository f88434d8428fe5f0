/*
 * Turns log entries, published events, preference writes and system calls into records of the
 * engine's trace. Each observer checks whether tracing is enabled at the moment it is called, so
 * sinks may be added before or after connecting. Three of them capture the engine's address and
 * must not be called once it is gone.
 */
#include "app/trace_hooks.h"

#include <optional>
#include <string>

#include "engine/base/log.h"
#include "engine/platform/preference_store.h"
#include "engine/platform/system_calls.h"
#include "engine/runtime/engine.h"

#include "core/events/event_aggregator.h"

namespace tapland {

namespace {

// Stored preferences are Base64 text; the trace shows them decoded when they decode to plain text.
std::optional<std::string> decode_base64_text(const std::string& in) {
    auto value = [](char c) -> int {
        if (c >= 'A' && c <= 'Z') return c - 'A';
        if (c >= 'a' && c <= 'z') return c - 'a' + 26;
        if (c >= '0' && c <= '9') return c - '0' + 52;
        if (c == '+') return 62;
        if (c == '/') return 63;
        return -1;
    };
    // Padded Base64 comes in whole groups of four; anything else is reported as not decodable, and
    // the caller shows the raw text.
    if (in.empty() || in.size() % 4 != 0) return std::nullopt;
    std::string out;
    unsigned buffer = 0;
    int bits = 0;
    std::size_t pad = 0;
    for (std::size_t i = 0; i < in.size(); ++i) {
        char c = in[i];
        if (c == '=') {
            // Padding may stand only in the last two places: index 6 or 7 of eight characters.
            if (i + 2 < in.size()) return std::nullopt;
            ++pad;
            continue;
        }
        if (pad) return std::nullopt;
        int v = value(c);
        if (v < 0) return std::nullopt;
        // For "SGk=", S and G (18, 6) make 1158 with 12 bits; shifting by 4 gives 72, 'H'. Then k
        // (36) leaves 10 bits, and shifting by 2 and masking gives 105, 'i'. Bits already used
        // stay in the buffer, and the mask drops them.
        buffer = (buffer << 6) | static_cast<unsigned>(v);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            out.push_back(static_cast<char>((buffer >> bits) & 0xFF));
        }
    }
    // Read as unsigned so that bytes from 0x80 up, as in UTF-8 letters, are not mistaken for
    // control characters.
    for (unsigned char c : out)
        if (c < 0x20 && c != '\t' && c != '\n') return std::nullopt;
    return out;
}

}  // namespace

void connect_trace(engine::Engine& engine) {
    engine::Engine* e = &engine;
    engine.log().add_listener([e](const engine::LogEntry& entry) {
        if (e->trace().enabled())
            e->trace().record("log", {{"level", engine::to_string(entry.level)}, {"text", entry.message}});
    });
    // This observer is set on the class, not on an engine, so it looks up the current host at each
    // event instead of capturing one.
    Events::EventAggregator::SetPublicationObserver(
        [](std::string_view type, const nlohmann::ordered_json& fields) {
            engine::SceneHost* now = engine::SceneHost::current();
            if (!now || !now->trace().enabled()) return;
            engine::TraceFields line = {{"type", type}};
            for (auto& [k, v] : fields.items()) line[k] = v;
            now->trace().record("event", std::move(line));
        });
    engine.preferences().set_write_observer([e](const std::string& key, const std::string& value) {
        if (!e->trace().enabled()) return;
        // Key and value are decoded separately, so one may appear decoded beside the other in its
        // raw form.
        e->trace().record("pref", {{"key", decode_base64_text(key).value_or(key)},
                                   {"value", decode_base64_text(value).value_or(value)}});
    });
    engine.system().set_observer([e](std::string_view kind, std::string_view value) {
        if (!e->trace().enabled()) return;
        if (kind == "url")
            e->trace().record("url", {{"url", value}});
        else if (kind == "quit")
            e->trace().record("quit");
    });
}

}  // namespace tapland
