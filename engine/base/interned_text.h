#pragma once
// Shared, counted texts for names that many objects repeat (object names, tags): every holder of the
// same text points at one copy, so a copy of a template or a rename to a name in use allocates
// nothing, and comparing two of them compares a pointer. A text no holder uses any more is freed; the
// table's entries and nodes come from the block pool, so names made and dropped in play reuse memory.

#include <iosfwd>
#include <string>
#include <string_view>

namespace engine {

class InternedText {
public:
    // The empty text.
    InternedText() noexcept;
    // Implicit, so a name reads as its text wherever one is given: SpriteRef{"bear"}, ref.name = clip.name.
    InternedText(std::string_view text);  // NOLINT(google-explicit-constructor)
    InternedText(const char* text)
        : InternedText(std::string_view(text)) {}  // NOLINT(google-explicit-constructor)
    InternedText(const std::string& text)
        : InternedText(std::string_view(text)) {}  // NOLINT(google-explicit-constructor)
    InternedText(const InternedText& other) noexcept;
    InternedText(InternedText&& other) noexcept;
    InternedText& operator=(const InternedText& other) noexcept;
    InternedText& operator=(InternedText&& other) noexcept;
    ~InternedText();

    const std::string& str() const noexcept;
    std::string_view view() const noexcept { return str(); }
    bool empty() const noexcept { return str().empty(); }
    std::size_t size() const noexcept { return str().size(); }
    const char* c_str() const noexcept { return str().c_str(); }
    // Reads as the text it holds.
    operator const std::string&() const noexcept { return str(); }  // NOLINT(google-explicit-constructor)
    operator std::string_view() const noexcept { return str(); }    // NOLINT(google-explicit-constructor)
    // Empty again.
    void clear() noexcept { *this = InternedText(); }

    // Equal texts share their copy, so this compares one pointer.
    bool operator==(const InternedText& other) const noexcept { return entry_ == other.entry_; }
    bool operator==(std::string_view text) const noexcept { return view() == text; }
    bool operator==(const std::string& text) const noexcept { return str() == text; }
    bool operator==(const char* text) const noexcept { return view() == text; }

    // Texts with a holder now, the empty one included (tests).
    static std::size_t held_texts();

    struct Entry;

private:
    Entry* entry_;
};

// Prints the text.
std::ostream& operator<<(std::ostream& out, const InternedText& text);

}  // namespace engine
