#pragma once
// One question of the parental gate: a sum, four candidate answers and the right one.

#include <string>

namespace tapland {

// A value record; GoodAnswer equals exactly one of the four candidates.
struct QuestionSet {
    std::string Question;
    std::string Answer1;
    std::string Answer2;
    std::string Answer3;
    std::string Answer4;
    std::string GoodAnswer;

    bool operator==(const QuestionSet&) const = default;
};

}  // namespace tapland
