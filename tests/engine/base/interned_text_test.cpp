// Interned texts: equal texts share one copy, compare and print as their text, and a text counts as
// held until its last holder lets go.

#include "engine/base/interned_text.h"

#include <sstream>
#include <string>
#include <utility>

#include <gtest/gtest.h>

namespace {

using engine::InternedText;

TEST(InternedText, EqualTextsShareOneCopyAndCompareAsTheirText) {
    struct Case {
        const char* a;
        const char* b;
        bool same;
    };
    const Case cases[] = {
        {"Wolf", "Wolf", true},
        {"highPriorityTouchShapes", "highPriorityTouchShapes", true},  // longer than a short string
        {"Wolf", "wolf", false},
        {"", "", true},
        {"Wolf", "Wolf ", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.a) + " / " + c.b);
        const InternedText a(c.a), b(c.b);
        EXPECT_EQ(a == b, c.same);
        // Comparing addresses proves the sharing itself; equal contents alone would also pass with
        // two separate copies. Both holders are alive here, so a pair with the same text must
        // yield the same string object.
        EXPECT_EQ(&a.str() == &b.str(), c.same);
        EXPECT_EQ(a.str(), c.a);
        EXPECT_TRUE(a == std::string_view(c.a));
        std::ostringstream printed;
        printed << a << "|" << b.view();
        EXPECT_EQ(printed.str(), std::string(c.a) + "|" + c.b);
    }
    EXPECT_TRUE(InternedText().empty());
    EXPECT_EQ(InternedText(), InternedText(""));
}

TEST(InternedText, ATextIsHeldUntilItsLastHolderLetsGo) {
    // Counts are compared with this starting value, since other interned texts may already be held
    // in the process.
    const std::size_t before = InternedText::held_texts();
    {
        InternedText first("Butterfly23 of the interned text test");
        EXPECT_EQ(InternedText::held_texts(), before + 1);
        InternedText copy = first;
        InternedText moved = std::move(copy);
        InternedText assigned;
        assigned = moved;
        // This takes first off the Butterfly text, but moved and assigned still hold it. With the
        // new name that makes two held texts, however many holders each has.
        first = InternedText("another name of the interned text test");
        EXPECT_EQ(InternedText::held_texts(), before + 2);
        EXPECT_EQ(moved.str(), "Butterfly23 of the interned text test");
        EXPECT_EQ(assigned, moved);
    }
    // All holders went at the end of the block, so both texts must be gone from the count.
    EXPECT_EQ(InternedText::held_texts(), before);
}

}  // namespace
