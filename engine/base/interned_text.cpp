#include "engine/base/interned_text.h"

#include <cstddef>
#include <functional>
#include <mutex>
#include <new>
#include <ostream>
#include <unordered_map>

#include "engine/base/block_pool.h"

namespace engine {

struct InternedText::Entry {
    std::string text;
    std::size_t holders = 0;
    static void* operator new(std::size_t size) { return detail::acquire_block(size); }
    static void operator delete(void* block, std::size_t size) noexcept {
        detail::release_block(block, size);
    }
};

namespace {

using Key = std::string_view;
using Table = std::unordered_map<Key, InternedText::Entry*, std::hash<Key>, std::equal_to<>,
                                 detail::RecyclingAllocator<std::pair<const Key, InternedText::Entry*>>>;

// Objects are made on the frame's thread and on a loader's; one lock keeps the table whole.
struct Texts {
    std::mutex lock;
    Table table;
    // The empty text is never freed: a default name costs nothing.
    InternedText::Entry empty{{}, 1};
    // Texts with holders (the empty one aside) and texts without, kept for their next holder.
    std::size_t held = 0;
    std::size_t idle = 0;
};

// Texts no object holds any more stay up to this many, so names that come and go in play (a copy's,
// a sound's) find their text again instead of copying it anew.
constexpr std::size_t kept_idle_texts = 1024;

Texts& texts() {
    // Never destroyed: objects of static lifetime may drop their names after main returns.
    static Texts* all = new Texts();  // NOLINT(cppcoreguidelines-owning-memory)
    return *all;
}

InternedText::Entry* acquire(std::string_view text) {
    Texts& t = texts();
    if (text.empty()) {
        std::lock_guard guard(t.lock);
        ++t.empty.holders;
        return &t.empty;
    }
    std::lock_guard guard(t.lock);
    if (auto found = t.table.find(text); found != t.table.end()) {
        if (found->second->holders++ == 0) {
            --t.idle;
            ++t.held;
        }
        return found->second;
    }
    auto* entry = new InternedText::Entry{std::string(text), 1};  // NOLINT(cppcoreguidelines-owning-memory)
    t.table.emplace(Key(entry->text), entry);
    ++t.held;
    return entry;
}

void hold(InternedText::Entry* entry) {
    std::lock_guard guard(texts().lock);
    ++entry->holders;
}

void release(InternedText::Entry* entry) noexcept {
    Texts& t = texts();
    std::lock_guard guard(t.lock);
    if (--entry->holders > 0 || entry == &t.empty) return;
    --t.held;
    if (t.idle < kept_idle_texts) {
        ++t.idle;
        return;
    }
    t.table.erase(Key(entry->text));
    delete entry;  // NOLINT(cppcoreguidelines-owning-memory)
}

}  // namespace

InternedText::InternedText() noexcept : entry_(&texts().empty) { hold(entry_); }
InternedText::InternedText(std::string_view text) : entry_(acquire(text)) {}
InternedText::InternedText(const InternedText& other) noexcept : entry_(other.entry_) { hold(entry_); }
InternedText::InternedText(InternedText&& other) noexcept : entry_(other.entry_) { hold(entry_); }

InternedText& InternedText::operator=(const InternedText& other) noexcept {
    if (this == &other || entry_ == other.entry_) return *this;
    hold(other.entry_);
    release(entry_);
    entry_ = other.entry_;
    return *this;
}

InternedText& InternedText::operator=(InternedText&& other) noexcept { return *this = other; }

InternedText::~InternedText() { release(entry_); }

const std::string& InternedText::str() const noexcept { return entry_->text; }

std::ostream& operator<<(std::ostream& out, const InternedText& text) { return out << text.str(); }

std::size_t InternedText::held_texts() {
    Texts& t = texts();
    std::lock_guard guard(t.lock);
    return t.held + 1;
}

}  // namespace engine
