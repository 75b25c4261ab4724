// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "platform/EngineInput.h"
#include "platform/InputScript.h"
#include "platform/hge.h"

namespace {

// Feeds small input scripts to ParseInputScript and checks the events or the error message that
// come back. A good script yields ScriptEvents sorted by time, whose kind decides which of key, x,
// y, text and amount matter; a bad one yields false and a message that starts with the script's
// name and line. Other tests pass parsed events through FormatScriptEvent and parse the result
// again, since a recorded script has to replay as the same input. Each parse fills a fresh vector,
// so no events carry over from one script to the next.
TEST(InputScript, ParsesEveryActionInTimeOrder) {
  std::vector<ScriptEvent> events;
  std::string error;
  // The press at 2.0 stands before the move at 1.5, so file order and time order differ. Of the
  // fifteen lines the comment and the blank one make no event, which leaves thirteen.
  const char* text =
      "# a comment\n"
      "\n"
      "at 2.0 press left\n"
      "at 1.5 move 400 300   # trailing comment\n"
      "at 2.1 release\n"
      "at 3 click 10 20 right\n"
      "at 4 key escape\n"
      "at 4 down alt\n"
      "at 4.5 up ALT\n"
      "at 5 type Ann #1\n"
      "at 6 snapshot menu.png\n"
      "at 6.5 wheel -2\n"
      "at 7 leave\n"
      "at 8 enter\n"
      "at 9 quit\n";
  ASSERT_TRUE(ParseInputScript(text, "s.txt", events, error)) << error;
  ASSERT_EQ(events.size(), 13u);
  EXPECT_EQ(events[0].kind, ScriptEvent::Move);  // sorted by time
  EXPECT_FLOAT_EQ(events[0].x, 400);
  EXPECT_EQ(events[0].line, 4);
  EXPECT_EQ(events[1].kind, ScriptEvent::Press);
  EXPECT_EQ(events[1].key, HGEK_LBUTTON);
  EXPECT_EQ(events[3].kind, ScriptEvent::Click);
  EXPECT_EQ(events[3].key, HGEK_RBUTTON);
  EXPECT_EQ(events[4].kind, ScriptEvent::Key);  // equal times keep file order
  EXPECT_EQ(events[4].key, HGEK_ESCAPE);
  EXPECT_EQ(events[5].kind, ScriptEvent::Down);
  // This is "up ALT": key names are matched without regard to case.
  EXPECT_EQ(events[6].key, HGEK_ALT);
  EXPECT_EQ(events[7].text, "Ann #1");  // '#' is text on a type line
  EXPECT_EQ(events[8].text, "menu.png");
  EXPECT_EQ(events[9].amount, -2);
  EXPECT_EQ(events[12].kind, ScriptEvent::Quit);
}

// Whether '#' starts a comment depends on the action word alone. The word "type" inside a comment,
// after a key or click action, must not turn that comment into text.
TEST(InputScript, OnlyATypeActionMakesHashesText) {
  struct Case {
    const char* line;
    ScriptEvent::Kind kind;
    const char* text;
  };
  const Case cases[] = {
      {"at 1 key enter  # then type the name", ScriptEvent::Key, ""},
      {"at 1 click 10 20 # type Ann next", ScriptEvent::Click, ""},
      {"at 1 type Ann # Bob", ScriptEvent::Type, "Ann # Bob"},
      {"at 1 type #1", ScriptEvent::Type, "#1"},
  };
  for (const Case& c : cases) {
    std::vector<ScriptEvent> events;
    std::string error;
    // The comment line put in front holds the word "type" as well; it must neither make an event
    // nor change how the '#' on the next line is read.
    std::string text = std::string("# now type the name of a player\n") + c.line + "\n";
    ASSERT_TRUE(ParseInputScript(text, "s.txt", events, error)) << c.line << ": " << error;
    ASSERT_EQ(events.size(), 1u) << c.line;
    EXPECT_EQ(events[0].kind, c.kind) << c.line;
    EXPECT_EQ(events[0].text, c.text) << c.line;
  }
}

// A fault anywhere fails the whole parse, even when an earlier line is good. The message has to
// lead to the faulty line and say what is wrong with it.
TEST(InputScript, NamesTheLineAndTheFault) {
  struct Case {
    const char* line;
    const char* fragment;
  };
  // Some numbers are well formed but out of range: 1e39 and -3.5e38 fit a double but not a float,
  // whose limit is about 3.4e38, and 1e300 is a whole number far above the wheel's limit. In "pad
  // down" the second word is read as the hold action, so a button is lacking; the D-pad's own
  // button is "dpdown".
  const Case cases[] = {
      {"move 1 2", "must start with 'at SECONDS'"},
      {"at x move 1 2", "'x' is not a time"},
      {"at -1 move 1 2", "is not a time"},
      {"at 1", "missing action"},
      {"at 1 jump", "unknown action 'jump'"},
      {"at 1 move 1", "needs two numbers"},
      {"at 1 move a b", "needs two numbers"},
      {"at 1 click 1 2 sideways", "unknown mouse button 'sideways'"},
      {"at 1 key", "wrong number of arguments"},
      {"at 1 key hyper", "unknown key name 'hyper'"},
      {"at 1 type", "needs some text"},
      {"at 1 wheel 1.5", "whole number"},
      {"at 1 snapshot ../../etc/x.png", "may not climb"},
      {"at 1 snapshot /tmp/x.png", "plain file name"},
      {"at 1 snapshot shots/x.png", "plain file name"},
      {"at 1 snapshot x.png/", "plain file name"},
      {"at 1 snapshot .", "plain file name"},
      {"at 1 snapshot ..", "plain file name"},
      {"at 1 quit now", "wrong number of arguments"},
      {"at 1 move 1e39 0", "within the range of a float"},
      {"at 1 click 0 -3.5e38", "within the range of a float"},
      {"at 1 wheel 1e300", "at most a million notches"},
      {"at 1 pad", "'pad' needs a button"},
      {"at 1 pad z", "unknown pad button 'z'"},
      {"at 1 pad enter", "unknown pad button 'enter'"},
      {"at 1 pad down", "wrong number of arguments"},
      {"at 1 pad up dpup dpdown", "wrong number of arguments"},
      {"at 1 pad a b", "wrong number of arguments"},
      {"at 1 pad stick 0.5", "wrong number of arguments"},
      {"at 1 pad stick left 0", "needs two numbers"},
      {"at 1 pad stick 1.5 0", "between -1 and 1"},
      {"at 1 pad stick 0 -2", "between -1 and 1"},
      {"at 1 pad connect now", "wrong number of arguments"},
  };
  for (const Case& c : cases) {
    std::vector<ScriptEvent> events;
    std::string error;
    std::string text = std::string("at 0 move 1 1\n\n") + c.line + "\n";
    EXPECT_FALSE(ParseInputScript(text, "bad.txt", events, error)) << c.line;
    // rfind from position 0 can match only at the start, so this is a prefix test: 0 means that
    // the message begins with the name and line.
    EXPECT_EQ(error.rfind("bad.txt:3: ", 0), 0u) << error;
    EXPECT_NE(error.find(c.fragment), std::string::npos) << error;
  }
}

// Dots are refused only when "." or ".." is the whole name. Inside a longer name, or as three
// dots, they are ordinary characters, so a search for ".." within the name would be too strict.
TEST(InputScript, SnapshotNamesAreAnyPlainFileName) {
  for (const char* name : {"menu.png", "a..b.png", ".hidden", "..."}) {
    std::vector<ScriptEvent> events;
    std::string error;
    ASSERT_TRUE(ParseInputScript(std::string("at 1 snapshot ") + name + "\n", "s", events, error))
        << name << ": " << error;
    EXPECT_EQ(events[0].text, name);
  }
}

TEST(InputScript, RecordedLinesReplayAsTheSameEvents) {
  std::vector<ScriptEvent> events;
  std::string error;
  const char* text =
      "at 0.5 move 12.5 300\nat 1 press right\nat 1.25 release right\nat 2 down ctrl\nat 2 key p\n"
      "at 2.5 up ctrl\nat 3 type Bob_7\nat 4 wheel 3\nat 5 leave\nat 6 enter\nat 7 snapshot a.png\n"
      "at 8 click 1 2 middle\nat 9 quit\n";
  ASSERT_TRUE(ParseInputScript(text, "r", events, error)) << error;
  std::string again;
  // FormatScriptEvent gives a line without its end, so the newline is added here. The events are
  // already in time order, and the two at 2 seconds stay in sequence because equal times keep file
  // order.
  for (const ScriptEvent& e : events) again += FormatScriptEvent(e) + "\n";
  std::vector<ScriptEvent> replayed;
  ASSERT_TRUE(ParseInputScript(again, "r2", replayed, error)) << error << "\n" << again;
  // Must hold before the loop, which indexes both vectors by the size of the first.
  ASSERT_EQ(replayed.size(), events.size());
  for (size_t i = 0; i < events.size(); ++i) {
    EXPECT_EQ(replayed[i].kind, events[i].kind) << i;
    EXPECT_DOUBLE_EQ(replayed[i].time, events[i].time) << i;
    EXPECT_EQ(replayed[i].key, events[i].key) << i;
    EXPECT_FLOAT_EQ(replayed[i].x, events[i].x) << i;
    EXPECT_EQ(replayed[i].text, events[i].text) << i;
    EXPECT_EQ(replayed[i].amount, events[i].amount) << i;
  }
}

// All pad lines share the kind Pad: amount tells which pad action it is, key holds the button as
// an int, and x and y hold the stick's position.
TEST(InputScript, PadLinesNameButtonsTheStickAndThePlug) {
  struct Case {
    const char* line;
    int action;
    PadButton button;
    float x, y;
  };
  // Lines that name no button, such as the stick and the plug, still expect PadButton::A in key,
  // and lines without a position expect 0 in x and y. Button names ignore case, as "pad B" shows.
  const Case cases[] = {
      {"pad a", ScriptEvent::PadTap, PadButton::A, 0, 0},
      {"pad B", ScriptEvent::PadTap, PadButton::B, 0, 0},
      {"pad x", ScriptEvent::PadTap, PadButton::X, 0, 0},
      {"pad y", ScriptEvent::PadTap, PadButton::Y, 0, 0},
      {"pad start", ScriptEvent::PadTap, PadButton::Start, 0, 0},
      {"pad back", ScriptEvent::PadTap, PadButton::Back, 0, 0},
      {"pad dpup", ScriptEvent::PadTap, PadButton::DpadUp, 0, 0},
      {"pad dpdown", ScriptEvent::PadTap, PadButton::DpadDown, 0, 0},
      {"pad dpleft", ScriptEvent::PadTap, PadButton::DpadLeft, 0, 0},
      {"pad dpright", ScriptEvent::PadTap, PadButton::DpadRight, 0, 0},
      {"pad down dpleft", ScriptEvent::PadDown, PadButton::DpadLeft, 0, 0},
      {"pad up a", ScriptEvent::PadUp, PadButton::A, 0, 0},
      {"pad stick -0.75 1", ScriptEvent::PadStick, PadButton::A, -0.75f, 1},
      {"pad connect", ScriptEvent::PadConnect, PadButton::A, 0, 0},
      {"pad disconnect", ScriptEvent::PadDisconnect, PadButton::A, 0, 0},
  };
  for (const Case& c : cases) {
    std::vector<ScriptEvent> events, again;
    std::string error;
    // There is no newline after the line: the last line of a script counts without one.
    ASSERT_TRUE(ParseInputScript(std::string("at 2.5 ") + c.line, "s", events, error))
        << c.line << ": " << error;
    ASSERT_EQ(events.size(), 1u);
    const ScriptEvent& e = events[0];
    EXPECT_EQ(e.kind, ScriptEvent::Pad) << c.line;
    EXPECT_EQ(e.amount, c.action) << c.line;
    EXPECT_EQ(e.key, static_cast<int>(c.button)) << c.line;
    // Exact comparison is fine here, as -0.75 and 1 have exact binary forms.
    EXPECT_EQ(e.x, c.x) << c.line;
    EXPECT_EQ(e.y, c.y) << c.line;
    // --record writes pad lines too: they read back as the same event.
    std::string written = FormatScriptEvent(e);
    ASSERT_TRUE(ParseInputScript(written, "r", again, error)) << written << ": " << error;
    EXPECT_EQ(again[0].amount, e.amount) << written;
    EXPECT_EQ(again[0].key, e.key) << written;
    EXPECT_EQ(again[0].x, e.x) << written;
    EXPECT_EQ(again[0].y, e.y) << written;
  }
}

// Every line a script may hold is written back by --record so that it replays as the very same
// event: huge and tiny times, and pointer positions at the ends of the float range.
TEST(InputScript, ExtremeValuesAreWrittenBackExactly) {
  // These sit at the edges of the types: the largest float with both signs, 1e-45, which rounds to
  // the smallest float above zero, the smallest normal float, and the smallest and largest double
  // as times. The wheel line turns the full million notches allowed.
  const char* const lines[] = {
      "at 1e300 move 3.4028234e38 -3.4028234e38",
      "at 0.016666666666666666 click 1e-45 399.66666 right",
      "at 123456789.123456789 move -0.0 1.17549435e-38",
      "at 4.9e-324 wheel -1000000",
      "at 1.7976931348623157e308 quit",
  };
  for (const char* line : lines) {
    std::vector<ScriptEvent> events, again;
    std::string error;
    ASSERT_TRUE(ParseInputScript(line, "s", events, error)) << line << ": " << error;
    std::string written = FormatScriptEvent(events[0]);
    ASSERT_TRUE(ParseInputScript(written, "r", again, error)) << written << ": " << error;
    EXPECT_EQ(again[0].kind, events[0].kind) << written;
    // EXPECT_EQ allows no rounding, unlike EXPECT_DOUBLE_EQ, so the written line needs enough
    // digits to restore the same value: up to 17 for a double and 9 for a float.
    EXPECT_EQ(again[0].time, events[0].time) << written;
    EXPECT_EQ(again[0].x, events[0].x) << written;
    EXPECT_EQ(again[0].y, events[0].y) << written;
    EXPECT_EQ(again[0].amount, events[0].amount) << written;
  }
}

}  // namespace
