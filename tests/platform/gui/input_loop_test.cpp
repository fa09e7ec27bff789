/*
 * Tests the return-ID queue of Application and the loop a program runs on it: input() takes the
 * next queued ID, and wait() blocks until more arrive. The fixture wires three gadgets and the
 * window's close request to IDs, then starts. run_loop pulls IDs until ReturnIdQuit and waits
 * between them, and each wait runs the next step handed to the driver with then().
 */
#include <gtest/gtest.h>

#include "model_fixture.h"
#include "platform/gui/slider.h"
#include "platform/gui/string_gadget.h"

namespace tivaro::gui::testing {
namespace {

class InputLoop : public ModelTest {
protected:
    InputLoop()
    {
        zoom = add(std::make_unique<StringGadget>());
        zoom->notify(Attr::Contents, Trigger::every_change(), 200);
        page = add(std::make_unique<StringGadget>("1", 4));
        page->notify(Attr::Acknowledge, Trigger::every_change(), 14);
        slider = add(std::make_unique<Slider>(1, 100, 1));
        slider->notify(Attr::NumericValue, Trigger::every_change(), 65);
        window->notify(Attr::CloseRequest, Trigger::on(1), ReturnIdQuit);
        start();
    }

    // The loop of the program in its designed shape; returns the IDs it dispatched.
    std::vector<ReturnId> run_loop()
    {
        std::vector<ReturnId> dispatched;
        bool running = true;
        while (running) {
            const ReturnId id = app->input();
            // ReturnIdNone means the queue was empty and is not recorded.
            if (id != ReturnIdNone)
                dispatched.push_back(id);
            if (id == ReturnIdQuit)
                running = false;
            // No wait after quitting; with no script step left, a wait throws ScriptError.
            if (running)
                app->wait();
        }
        return dispatched;
    }

    StringGadget* zoom = nullptr;
    StringGadget* page = nullptr;
    Slider* slider = nullptr;
};

// Typing "50" is two changes, each queuing 200. The slider goes from 1 through 2 to 3, queuing 65
// twice. Entering the page acknowledges with 14, and closing the window quits. script_done
// confirms every step was used.
TEST_F(InputLoop, TypedStringAndMovedSliderArriveInOrder)
{
    driver.then([&] { driver.type(*zoom, "50"); });
    driver.then([&] { driver.move_slider(*slider, 3); });
    driver.then([&] { driver.enter(*page, "7"); });
    driver.then([&] { driver.close(*window); });

    // Every character is a change of the text; the slider passes 2 and 3; entering the page
    // clears it (a change nobody watches), types and acknowledges.
    EXPECT_EQ(run_loop(), (std::vector<ReturnId>{200, 200, 65, 65, 14, ReturnIdQuit}));
    EXPECT_EQ(zoom->contents(), "50");
    EXPECT_EQ(slider->value(), 3);
    EXPECT_TRUE(back_end.script_done());
}

// The two pushed IDs come out before the slider's 65, in the order they went in.
TEST_F(InputLoop, QueueIsFirstInFirstOutAndZeroWhenEmpty)
{
    EXPECT_EQ(app->input(), ReturnIdNone);
    app->push_return_id(34);
    app->push_return_id(35);
    driver.move_slider(*slider, 2);
    EXPECT_EQ(app->input(), 34);
    EXPECT_EQ(app->input(), 35);
    EXPECT_EQ(app->input(), 65);
    EXPECT_EQ(app->input(), ReturnIdNone);
}

TEST_F(InputLoop, WaitReturnsAtOnceWhileInputIsQueued)
{
    app->push_return_id(9);
    app->wait();  // no script step needed; it would throw without one
    EXPECT_EQ(app->input(), 9);
}

// With nothing queued and no script step to run, wait fails instead of blocking.
TEST_F(InputLoop, WaitWithNothingLeftInTheScriptFailsTheTest)
{
    EXPECT_THROW(app->wait(), ScriptError);
}

// The quiet set queues nothing, so the loop waits again and runs the close step.
TEST_F(InputLoop, StepsThatQueueNothingAreFollowedByTheNext)
{
    driver.then([&] { zoom->set_contents("", SetMode::Quiet); });
    driver.then([&] { driver.close(*window); });
    EXPECT_EQ(run_loop(), (std::vector<ReturnId>{ReturnIdQuit}));
}

}  // namespace
}  // namespace tivaro::gui::testing
