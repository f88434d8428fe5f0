// The preference codec and file: Base64 keys and values, first-run dates, and the preference file as
// the start-up load of a run reads it, then saves it back.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/base/clock.h"
#include "engine/platform/preference_store.h"
#include "engine/runtime/engine.h"
#include "engine/scene/scene.h"

#include "app/process_state.h"
#include "core/events/event_aggregator.h"
#include "core/events/global_settings_changed.h"
#include "core/preferences_codec.h"
#include "core/user_preferences.h"

#include "fuzz_support.h"

namespace {

using namespace tapland;

void check_codec(std::string_view text) {
    fuzz::require(Cryptography::Decrypt(Cryptography::Encrypt(text)) == text,
                  "Base64 does not give back what it encoded");
    (void)Cryptography::Decrypt(text);
    if (auto date = PolishDate::Parse(text))
        fuzz::require(PolishDate::Format(*date) == text, "a parsed first-run date formats differently");
}

// A run's start-up over this file: the load that counts the run, then a save of every setting.
void start_a_run_on(const std::filesystem::path& file) {
    reset_process_state();
    {
        auto e = fuzz::make_engine(fuzz::Setup::Bare);
        fuzz::report_logged_exceptions(*e);
        auto store = std::make_unique<engine::FilePreferenceStore>(file, e->log());
        // Whatever the file held, as the codec reads it.
        for (const std::string& key : store->keys()) {
            (void)Cryptography::Decrypt(key);
            if (std::optional<std::string> value = store->get(key)) (void)Cryptography::Decrypt(*value);
        }
        e->set_preferences(std::move(store));
        e->reset_scene("Preferences");
        e->active_scene().create_object("UserPreferences").add_component<UserPreferences>();
        e->run_frame(engine::millis(16));
        Events::EventAggregator::Instance().PublishEvent(Events::GlobalSettingsChanged(false));
        e->run_frame(engine::millis(16));
    }
    reset_process_state();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text = fuzz::as_text(data, size);
    check_codec(text);

    // Each run gets a clean folder: bad files are moved aside as numbered copies.
    const std::filesystem::path folder = fuzz::work_folder() / "data";
    fuzz::empty_folder(folder);
    const std::filesystem::path file = folder / "preferences.json";
    fuzz::write_text(file, text);
    start_a_run_on(file);
    // The second start reads what the first one saved, as the next launch would.
    start_a_run_on(file);
    return 0;
}
