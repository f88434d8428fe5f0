/*
 * Tests a gate that shows a sum with candidate answers: it draws one of seven question sets,
 * writes it to a text and to four buttons, closes its screen on a click and runs a stored action
 * if the clicked label is the right answer. The fixture builds the screen by hand, and a frame has
 * to pass before the answers can be read or clicked. The action is static, so the fixture clears
 * it before and after a test.
 */
#include "menus/calculator_manager.h"

#include <regex>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_text.h"

#include "support/simulation.h"

namespace {

using tapland::CalculatorManager;
using tapland::QuestionSet;

class CalculatorManagerTest : public ::testing::Test {
protected:
    CalculatorManagerTest() {
        CalculatorManager::OnSucces = nullptr;
        screen = &sim.make_object("Calculator");
        auto& questionObject = sim.make_object("Question", {}, &screen->transform());
        question = &questionObject.add_component<engine::UiText>();
        auto& gateObject = sim.make_object("Gate", {}, &screen->transform());
        gate = &gateObject.add_component<CalculatorManager>();
        gate->Question = questionObject;
        // Must come after gate is set, because AddButton also appends to the gate's own list. The
        // text "scene" is a filler that the first frame has to overwrite.
        for (int i = 1; i <= 4; ++i) AddButton("Answer" + std::to_string(i), "scene");
    }
    // Tests store lambdas that capture the fixture or locals; left in the static action they would
    // refer to dead objects.
    ~CalculatorManagerTest() override { CalculatorManager::OnSucces = nullptr; }

    void AddButton(const std::string& name, const std::string& label) {
        auto& object = sim.make_object(name, {}, &screen->transform());
        auto& button = object.add_component<engine::Button>();
        sim.make_object("Label", {}, &object.transform()).add_component<engine::UiText>().set_text(label);
        buttons.push_back(&button);
        gate->Buttons.push_back(button);
    }
    std::string LabelOf(int i) const {
        return buttons[i]->transform().find("Label")->object().get_component<engine::UiText>()->text();
    }
    // Finds the right button by its label, so it gives -1 until the first frame has written the
    // answers. Callers use the result as an index unchecked and must advance a frame first.
    int GoodIndex() const {
        for (int i = 0; i < 4; ++i)
            if (LabelOf(i) == gate->SelectedSet().GoodAnswer) return i;
        return -1;
    }

    tapland::testing::Simulation sim;
    engine::SceneObject* screen = nullptr;
    engine::UiText* question = nullptr;
    CalculatorManager* gate = nullptr;
    std::vector<engine::Button*> buttons;
    int successes = 0;
};

TEST(QuestionSetsTest, SevenSumsOfSingleDigitsWithOneRightCandidate) {
    const CalculatorManager gate;
    ASSERT_EQ(gate.Questions().size(), 7u);
    std::set<std::string> questions;
    const std::regex form(R"(([1-9])\+([1-9])=)");
    for (const QuestionSet& set : gate.Questions()) {
        SCOPED_TRACE(set.Question);
        std::smatch m;
        ASSERT_TRUE(std::regex_match(set.Question, m, form));
        const int sum = std::stoi(m[1]) + std::stoi(m[2]);
        ASSERT_LE(sum, 9);
        EXPECT_EQ(set.GoodAnswer, std::to_string(sum));
        const std::vector<std::string> candidates{set.Answer1, set.Answer2, set.Answer3, set.Answer4};
        // Together with the count below this asks for four distinct digits, one of them equal to
        // the sum: for 2+3= the good answer is 5, and the other three must differ from it and from
        // one another.
        EXPECT_EQ(std::set<std::string>(candidates.begin(), candidates.end()).size(), 4u);
        int right = 0;
        for (const std::string& c : candidates) {
            EXPECT_TRUE(std::regex_match(c, std::regex("[0-9]")));
            right += c == set.GoodAnswer;
        }
        EXPECT_EQ(right, 1);
        questions.insert(set.Question);
    }
    EXPECT_EQ(questions.size(), 7u);
}

TEST_F(CalculatorManagerTest, FirstFrameShowsTheDrawnSetOnTheTextAndButtons) {
    sim.advance_frames(1);
    const QuestionSet& set = gate->SelectedSet();
    EXPECT_EQ(question->text(), set.Question);
    EXPECT_EQ((std::vector{LabelOf(0), LabelOf(1), LabelOf(2), LabelOf(3)}),
              (std::vector{set.Answer1, set.Answer2, set.Answer3, set.Answer4}));
}

TEST_F(CalculatorManagerTest, RightAnswerClosesTheGateAndRunsTheStoredActionOnce) {
    CalculatorManager::OnSucces = [this] { ++successes; };
    sim.advance_frames(1);
    buttons[GoodIndex()]->click();
    EXPECT_FALSE(screen->active_self());
    EXPECT_EQ(successes, 1);
}

TEST_F(CalculatorManagerTest, EveryWrongAnswerClosesTheGateAndRunsNothing) {
    CalculatorManager::OnSucces = [this] { ++successes; };
    sim.advance_frames(1);
    // A copy, so a gate that drew again on reopening would be noticed.
    const QuestionSet shown = gate->SelectedSet();
    for (int i = 0; i < 4; ++i) {
        if (i == GoodIndex()) continue;
        SCOPED_TRACE(i);
        screen->set_active(true);
        sim.advance_frames(1);
        EXPECT_EQ(gate->SelectedSet(), shown);  // reopening keeps the question
        EXPECT_EQ(question->text(), shown.Question);
        buttons[i]->click();
        EXPECT_FALSE(screen->active_self());
    }
    EXPECT_EQ(successes, 0);
}

TEST_F(CalculatorManagerTest, TheLatestStoredActionRuns) {
    int options = 0, rating = 0;
    sim.advance_frames(1);
    CalculatorManager::OnSucces = [&] { ++options; };
    buttons[GoodIndex()]->click();
    screen->set_active(true);
    sim.advance_frames(1);
    // The action is looked up at the click, so replacing it between two clicks changes which one
    // runs; options stays at 1.
    CalculatorManager::OnSucces = [&] { ++rating; };
    buttons[GoodIndex()]->click();
    EXPECT_EQ(options, 1);
    EXPECT_EQ(rating, 1);
}

TEST_F(CalculatorManagerTest, RightAnswerWithoutActionOnlyCloses) {
    sim.advance_frames(1);
    buttons[GoodIndex()]->click();
    EXPECT_FALSE(screen->active_self());
}

TEST_F(CalculatorManagerTest, ButtonsAfterTheFourthKeepTheirLabelsAndCountByThem) {
    CalculatorManager::OnSucces = [this] { ++successes; };
    AddButton("Extra", "x");
    sim.advance_frames(1);
    EXPECT_EQ(LabelOf(4), "x");
    buttons[4]->click();
    EXPECT_FALSE(screen->active_self());
    EXPECT_EQ(successes, 0);

    // The fifth label now holds the right answer and the click counts: the gate judges by the text
    // at that moment, not by the button's position.
    buttons[4]->transform().find("Label")->object().get_component<engine::UiText>()->set_text(
        gate->SelectedSet().GoodAnswer);
    screen->set_active(true);
    sim.advance_frames(1);
    buttons[4]->click();
    EXPECT_EQ(successes, 1);
}

TEST_F(CalculatorManagerTest, ManyGatesShowEverySet) {
    std::set<std::string> shown;
    std::vector<CalculatorManager*> gates;
    // These gates have no text and no buttons, which the component has to tolerate. If the draws
    // are even and independent, the chance that 100 of them miss some set is about 7 * (6/7)^100,
    // roughly 1 in 700,000.
    for (int i = 0; i < 100; ++i)
        gates.push_back(&sim.make_object("Gate").add_component<CalculatorManager>());
    sim.advance_frames(1);
    for (CalculatorManager* g : gates) shown.insert(g->SelectedSet().Question);
    EXPECT_EQ(shown.size(), 7u);
}

}  // namespace
