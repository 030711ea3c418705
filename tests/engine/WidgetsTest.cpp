/*
 * Checks the values and callbacks of three controls. Each test adds handlers that record what they
 * hear, drives the control from code and compares the record with the result. The slider and the
 * dropdown keep their value within bounds and notify only when it changes; the button runs the
 * handlers of each event.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/Button.h"
#include "engine/Dropdown.h"
#include "engine/Slider.h"

namespace velmor::engine {
namespace {

TEST(Button, ClickPressAndReleaseRunTheirOwnHandlersInOrder) {
    Button b;
    std::vector<int> calls;
    b.AddClickHandler([&] { calls.push_back(1); });
    b.AddClickHandler([&] { calls.push_back(2); });
    b.AddPressHandler([&] { calls.push_back(10); });
    b.AddReleaseHandler([&] { calls.push_back(20); });
    b.Click();
    b.Press();
    b.Release();
    EXPECT_EQ(calls, (std::vector<int>{1, 2, 10, 20}));
    b.RemoveAllHandlers();
    b.Click();
    EXPECT_EQ(calls.size(), 4u);
}

struct SliderFixture : ::testing::Test {
    SliderFixture() {
        slider.SetMaximum(100);
        // Added after the maximum is set, so the record holds only what the test itself causes.
        slider.AddChangeHandler([this](float v) { heard.push_back(v); });
    }
    Slider slider;
    std::vector<float> heard;
};

TEST_F(SliderFixture, SettingAValueClampsAndNotifiesOnlyOnChange) {
    slider.SetValue(40);
    slider.SetValue(40);
    slider.SetValue(250);
    slider.SetValue(-3);
    EXPECT_EQ(heard, (std::vector<float>{40, 100, 0}));
    EXPECT_EQ(slider.Value(), 0);
}

TEST_F(SliderFixture, ANewMaximumPullsTheValueInsideAndSaysSo) {
    slider.SetValue(80);
    slider.SetMaximum(90);  // value still inside: no word
    slider.SetMaximum(50);
    EXPECT_EQ(slider.Value(), 50);
    slider.SetMaximum(0);
    EXPECT_EQ(heard, (std::vector<float>{80, 50, 0}));
    slider.SetMinimum(5);  // crossed bounds leave the minimum
    EXPECT_EQ(slider.Value(), 5);
}

TEST_F(SliderFixture, WholeNumberStepsRoundHalvesToEven) {
    slider.SetWholeNumbers(true);
    // The fixture's maximum of 100 would clamp the 2999.9 case before its rounding could be seen.
    slider.SetMaximum(10000);
    // A half goes to its even neighbour: 12.5 gives 12 and 13.5 gives 14, where rounding halves up
    // would turn 12.5 into 13 and 0.5 into 1.
    const struct {
        float in, out;
    } cases[] = {{2999.9f, 3000}, {12.5f, 12}, {13.5f, 14}, {33.4f, 33}, {0.5f, 0}};
    for (const auto& c : cases) {
        slider.SetValue(c.in);
        EXPECT_EQ(slider.Value(), c.out) << c.in;
    }
}

TEST(Dropdown, SelectionStaysWithinTheOptionsAndNotifiesOnChange) {
    Dropdown d;
    std::vector<int> heard;
    d.AddChangeHandler([&](int i) { heard.push_back(i); });
    d.SetOptions({"Sandbox", "Novice", "Easy", "Normal", "Hard", "Extreme"});
    d.SetValue(2);
    d.SetValue(2);
    d.SetValue(9);
    d.SetValue(-1);
    // Six options end at index 5, so 9 becomes 5 and -1 becomes 0.
    EXPECT_EQ(heard, (std::vector<int>{2, 5, 0}));
    d.SetValue(4);
    d.SetOptions({"only", "two"});  // the old selection no longer exists
    // Index 4 lies past the two new options, so the selection falls back to the last one.
    EXPECT_EQ(d.Value(), 1);
}

}  // namespace
}  // namespace velmor::engine
