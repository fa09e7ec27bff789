/*
 * Checks when attribute notifications fire and what they queue or pass to hooks. Each test adds
 * gadgets to the fixture's root group and registers notify() triggers with a return ID or a hook
 * before start(). It then changes values through the driver or the program's own setters and
 * compares the drained ID queue. A trigger is either Trigger::on(value), which fires only when the
 * attribute takes that value, or Trigger::every_change().
 */
#include <gtest/gtest.h>

#include "model_fixture.h"
#include "platform/gui/button.h"
#include "platform/gui/choice.h"
#include "platform/gui/slider.h"
#include "platform/gui/string_gadget.h"

namespace tivaro::gui::testing {
namespace {

using Notifications = ModelTest;

TEST_F(Notifications, ValueTriggerFiresOnlyForThatValue)
{
    auto* mark = add(std::make_unique<Checkmark>());
    mark->notify(Attr::Selected, Trigger::on(1), 66);
    mark->notify(Attr::Selected, Trigger::on(0), 202);
    start();

    driver.tick(*mark);
    driver.untick(*mark);
    driver.tick(*mark);
    // tick sets Selected to 1 (66), untick sets it to 0 (202), and the second tick sets 1 again
    // (66).
    EXPECT_EQ(drain(), (std::vector<ReturnId>{66, 202, 66}));
}

TEST_F(Notifications, EveryChangeFiresForEachNewValueOnly)
{
    auto* cycle = add(std::make_unique<Cycle>(std::vector<std::string>{"cm", "inch", "pt"}));
    cycle->notify(Attr::Active, Trigger::every_change(), 56);
    start();

    driver.pick(*cycle, 2);
    driver.pick(*cycle, 2);  // the same entry again is no change
    cycle->set_active(1);    // the program's own set notifies like the user's
    // Picking entry 2 twice gives one 56. set_active(1) is a real change and gives the second.
    EXPECT_EQ(drain(), (std::vector<ReturnId>{56, 56}));
}

TEST_F(Notifications, QuietSetSendsNothingButIsStored)
{
    auto* slider = add(std::make_unique<Slider>(0, 595, 0));
    auto* string = add(std::make_unique<StringGadget>());
    slider->notify(Attr::NumericValue, Trigger::every_change(), 34);
    string->notify(Attr::Contents, Trigger::every_change(), 122);
    int hook_calls = 0;
    string->notify(Attr::Contents, Trigger::every_change(), [&](const Value&) { ++hook_calls; });
    start();

    // A quiet set stores the value but neither queues IDs nor calls hooks, including the hook on
    // the string.
    slider->set_value(120, SetMode::Quiet);
    string->set_contents("rechteck", SetMode::Quiet);
    EXPECT_EQ(slider->value(), 120);
    EXPECT_EQ(string->contents(), "rechteck");
    EXPECT_TRUE(drain().empty());
    EXPECT_EQ(hook_calls, 0);

    // The next user change notifies as usual.
    driver.move_slider(*slider, 121);
    // Quiet mode covers only its own set: moving from 120 to 121 queues one 34.
    EXPECT_EQ(drain(), (std::vector<ReturnId>{34}));
}

TEST_F(Notifications, ClampedValueNotifiesWithTheClampedValueAndOnlyWhenItChanges)
{
    auto* slider = add(std::make_unique<Slider>(0, 100, 100));
    std::vector<std::int64_t> seen;
    slider->notify(Attr::NumericValue, Trigger::every_change(), [&](const Value& v) { seen.push_back(as_int(v)); });
    start();

    slider->set_value(250);  // clamps to 100, the value it has: nothing
    slider->set_value(-5);   // clamps to 0
    EXPECT_EQ(slider->value(), 0);
    // The hook sees the clamped 0, not -5, and sees it once.
    EXPECT_EQ(seen, (std::vector<std::int64_t>{0}));
}

TEST_F(Notifications, EventAttributesNotifyOnEverySet)
{
    auto* string = add(std::make_unique<StringGadget>("3"));
    string->notify(Attr::Acknowledge, Trigger::every_change(), 14);
    start();

    driver.acknowledge(*string);
    driver.acknowledge(*string);  // Return twice on the same text is two commands
    EXPECT_EQ(drain(), (std::vector<ReturnId>{14, 14}));
}

TEST_F(Notifications, ButtonPressedAndReleasedAreTwoEvents)
{
    auto* on_press = add(std::make_unique<Button>("Save"));
    auto* on_release = add(std::make_unique<Button>("Export..."));
    on_press->notify(Attr::Pressed, Trigger::on(1), 189);
    on_release->notify(Attr::Pressed, Trigger::on(0), 13);
    start();

    // Each press sends Pressed 1 and then 0. on_release answers only 0 (13) and on_press only 1
    // (189), and the queue keeps the order of the presses.
    driver.press(*on_release);
    driver.press(*on_press);
    EXPECT_EQ(drain(), (std::vector<ReturnId>{13, 189}));
}

TEST_F(Notifications, HookGetsTheTriggeringValueAndMaySetOtherObjects)
{
    auto* master = add(std::make_unique<Slider>(0, 10, 0));
    auto* follower = add(std::make_unique<Slider>(0, 10, 0));
    // The hook runs inside master's notification. Its set_value on the follower raises the
    // follower's own trigger, so one user move can queue the ID of another gadget.
    master->notify(Attr::NumericValue, Trigger::every_change(),
                   [&](const Value& v) { follower->set_value(static_cast<int>(as_int(v)) * 2 - 10); });
    follower->notify(Attr::NumericValue, Trigger::every_change(), 7);
    start();

    driver.move_slider(*master, 6);  // 1..6; the follower changes from 2*6-10 = 2 downward-clamped
    EXPECT_EQ(follower->value(), 2);
    // 2*1-10 .. 2*5-10 clamp to 0 (no change); only 6 moves the follower.
    EXPECT_EQ(drain(), (std::vector<ReturnId>{7}));
}

TEST_F(Notifications, DriverRefusesWhatAUserCannotDo)
{
    auto* button = add(std::make_unique<Button>("Create"));
    auto* group = add(std::make_unique<Group>());
    auto* inner = group->add(std::make_unique<Button>("Inner"));
    button->notify(Attr::Pressed, Trigger::on(0), 99);
    // The window has not yet been added to the application, so no gadget in it can be pressed.
    EXPECT_THROW(driver.press(*button), ScriptError);  // not even in the application yet
    start();

    button->set_disabled(true);
    EXPECT_THROW(driver.press(*button), ScriptError);
    group->set_disabled(true);
    // Disabling the group also refuses its child, although inner itself was never disabled.
    EXPECT_THROW(driver.press(*inner), ScriptError);
    button->set_disabled(false);
    window->close();
    // The button is enabled again, but its window is closed, so the press is still refused.
    EXPECT_THROW(driver.press(*button), ScriptError);
    // None of the refused presses queued the button's 99.
    EXPECT_TRUE(drain().empty());
}

}  // namespace
}  // namespace tivaro::gui::testing
