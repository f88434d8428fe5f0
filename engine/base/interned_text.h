#pragma once
// Shared, counted texts for names that many objects repeat (object names, tags): every holder of the
// same text points at one copy, so a copy of a template or a rename to a name in use allocates
// nothing, and comparing two of them compares a pointer. A text no holder uses any more is freed; the
// table's entries and nodes come from the block pool, so names made and dropped in play reuse memory.

#include <string>
#include <string_view>

namespace engine {

class InternedText {
public:
    // The empty text.
    InternedText() noexcept;
    explicit InternedText(std::string_view text);
    InternedText(const InternedText& other) noexcept;
    InternedText(InternedText&& other) noexcept;
    InternedText& operator=(const InternedText& other) noexcept;
    InternedText& operator=(InternedText&& other) noexcept;
    ~InternedText();

    const std::string& str() const noexcept;
    std::string_view view() const noexcept { return str(); }
    bool empty() const noexcept { return str().empty(); }

    // Equal texts share their copy, so this compares one pointer.
    bool operator==(const InternedText& other) const noexcept { return entry_ == other.entry_; }
    bool operator==(std::string_view text) const noexcept { return view() == text; }

    // Texts held now, the empty one included (tests).
    static std::size_t held_texts();

    struct Entry;

private:
    Entry* entry_;
};

}  // namespace engine
