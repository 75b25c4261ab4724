// SPDX-License-Identifier: GPL-3.0-or-later
// The words of the pictures: a picture that asks for a word is written once per language at the
// same size, one without words once; a text that does not fit, a word no table holds and a letter
// no font has each fail the writer naming the picture, the language and the text; Cyrillic is
// drawn though the body font has none; the report says where every text's ink lies. The tables
// here are small fixtures written by each test; the real ones are checked by the content check.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "tools/art/ArtJobs.h"
#include "tools/art/Motifs.h"
#include "tools/art/Widgets.h"
#include "tools/art/Words.h"
#include "tools/test-support/PngRead.h"

namespace fs = std::filesystem;

namespace {

using testsupport::Png;

class Words : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = (fs::temp_directory_path() /
           ("morpa-words-test-" + std::to_string(static_cast<long>(getpid()))))
              .string();
    fs::remove_all(dir);
    fs::create_directories(dir + "/lang");
    fs::create_directories(dir + "/game");
  }
  void TearDown() override {
    // The build's own tables again, for whatever runs next in this process.
    art::LoadLanguages(MORPA_LANG_DIR, {"en", "ru"}, nullptr);
    fs::remove_all(dir);
  }
  void Tables(const std::string& en, const std::string& xx) {
    std::ofstream(dir + "/lang/en.txt") << en;
    std::ofstream(dir + "/lang/xx.txt") << xx;
    std::string error;
    ASSERT_TRUE(art::LoadLanguages(dir + "/lang", {"xx", "en"}, &error)) << error;
  }
  // Writes the set and gives what the writer said on stderr.
  std::string Write(const art::ArtSet& set, bool* ok) {
    art::Fonts fonts(MORPA_GAME_DIR "/fonts");
    testing::internal::CaptureStderr();
    *ok = art::WriteArt(dir + "/game", fonts, set);
    return testing::internal::GetCapturedStderr();
  }
  std::string Game(const std::string& path) const { return dir + "/game/" + path; }

  std::string dir;
};

// A 3-frame button strip with the word of id, as the menus make them.
void AddButton(art::ArtSet& set, const std::string& path, const std::string& id) {
  set.Add(path, 3 * 140, 45, [id](const art::Canvas& canvas, art::Fonts& fonts) {
    art::DrawButtonStrip(canvas, 140, 45, art::ButtonLook{},
                         art::LabelFace(fonts, art::Tr(id), 22));
  });
}

TEST_F(Words, AWordedPictureIsWrittenInEveryLanguageAtItsSizeAndAWordlessOneOnce) {
  Tables("menu.play = Play\n", "menu.play = Играть\n");
  art::ArtSet set;
  AddButton(set, "res/gui/buttons/menu_play.png", "menu.play");
  set.Add("res/gui/plain.png", 20, 10, [](const art::Canvas& c, art::Fonts&) {
    cairo_set_source_rgb(c.cr(), 1, 0, 0);
    cairo_paint(c.cr());
  });
  bool ok = false;
  std::string said = Write(set, &ok);
  ASSERT_TRUE(ok) << said;
  Png en(Game("res/gui/buttons/menu_play.png")), xx(Game("res/lang/xx/gui/buttons/menu_play.png"));
  ASSERT_TRUE(en.Loaded());
  ASSERT_TRUE(xx.Loaded());
  EXPECT_EQ(xx.Width(), en.Width());
  EXPECT_EQ(xx.Height(), en.Height());
  EXPECT_FALSE(en.SameBox(xx, 0, 0, en.Width(), en.Height(), 0, 0)) << "the words differ";
  EXPECT_TRUE(fs::is_regular_file(Game("res/gui/plain.png")));
  EXPECT_FALSE(fs::exists(Game("res/lang/xx/gui/plain.png")));
}

TEST_F(Words, AMissingWordIsTheDefaultLanguagesAndAWordNoTableHoldsIsAFault) {
  Tables("menu.play = Play\n", "# nothing translated yet\n");
  art::ArtSet set;
  AddButton(set, "res/a.png", "menu.play");
  bool ok = false;
  std::string said = Write(set, &ok);
  ASSERT_TRUE(ok) << said;
  Png en(Game("res/a.png")), xx(Game("res/lang/xx/a.png"));
  EXPECT_TRUE(en.SameBox(xx, 0, 0, en.Width(), en.Height(), 0, 0));

  art::ArtSet unknown;
  AddButton(unknown, "res/b.png", "menu.nowhere");
  said = Write(unknown, &ok);
  EXPECT_FALSE(ok);
  EXPECT_NE(said.find("res/b.png (en): the word 'menu.nowhere' is in no table"), std::string::npos)
      << said;
}

TEST_F(Words, TextThatDoesNotFitFailsNamingThePictureTheLanguageAndTheText) {
  Tables("menu.play = Play\n", "menu.play = Спасибо за то, что играете\n");
  art::ArtSet set;
  AddButton(set, "res/gui/buttons/menu_play.png", "menu.play");
  bool ok = true;
  std::string said = Write(set, &ok);
  EXPECT_FALSE(ok);
  EXPECT_NE(said.find("res/gui/buttons/menu_play.png (xx): \"Спасибо за то, что играете\" does "
                      "not fit"),
            std::string::npos)
      << said;
  EXPECT_EQ(said.find("(en)"), std::string::npos) << "English fits: " << said;
}

TEST_F(Words, ParagraphsShrinkWithinLimitsThenFail) {
  const std::string fits = "Two short lines of text for the column";
  const std::string overflows =
      "Far too many words for a column of two lines, however small the letters are drawn, so "
      "this text must fail rather than run into whatever lies below it";
  Tables("a = " + fits + "\n", "a = " + overflows + "\n");
  art::ArtSet set;
  set.Add("res/p.png", 300, 80, [](const art::Canvas& c, art::Fonts& fonts) {
    art::DrawParagraph(c.cr(), art::Tr("a"), 10, 30, 280, 24, 2, art::Align::Left,
                       art::BodyStyle(fonts, 18));
  });
  bool ok = true;
  std::string said = Write(set, &ok);
  EXPECT_FALSE(ok);
  EXPECT_NE(said.find("res/p.png (xx): \"" + overflows + "\" does not fit 2 lines"),
            std::string::npos)
      << said;
  EXPECT_EQ(said.find("(en)"), std::string::npos) << said;
}

TEST_F(Words, CyrillicIsDrawnWithoutACyrillicBodyFontAndALetterNoFontHasIsAFault) {
  Tables("a = word\n", "a = слово\n");
  auto add = [](art::ArtSet& set, const std::string& path, const char* face = nullptr) {
    set.Add(path, 200, 40, [face](const art::Canvas& c, art::Fonts& fonts) {
      art::TextStyle body = art::BodyStyle(fonts, 20);  // Quicksand: Latin letters only
      if (face) body.face = fonts.Get(face);
      art::DrawText(c.cr(), art::Tr("a"), 10, 28, art::Align::Left, body);
    });
  };
  art::ArtSet set;
  add(set, "res/c.png");
  add(set, "res/comfortaa.png", "Comfortaa-Bold.ttf");
  bool ok = false;
  std::string said = Write(set, &ok);
  ASSERT_TRUE(ok) << said;
  // Not Quicksand's empty boxes: Comfortaa's letters.
  Png xx(Game("res/lang/xx/c.png")), comfortaa(Game("res/lang/xx/comfortaa.png"));
  EXPECT_GT(xx.Ink(0, 0, 200, 40), 100);
  EXPECT_TRUE(xx.SameBox(comfortaa, 0, 0, 200, 40, 0, 0));

  Tables("a = word\n", "a = 言葉\n");
  art::ArtSet cjk;
  add(cjk, "res/d.png");
  said = Write(cjk, &ok);
  EXPECT_FALSE(ok);
  EXPECT_NE(said.find("res/d.png (xx): \"言葉\" has a letter no font holds (U+8A00)"),
            std::string::npos)
      << said;
}

TEST_F(Words, TheReportGivesEachTextsInkInItsFrameForEveryLanguage) {
  Tables("menu.play = Play\n", "menu.play = Играть\n");
  art::ArtSet set;
  AddButton(set, "res/r.png", "menu.play");
  bool ok = false;
  Write(set, &ok);
  ASSERT_TRUE(ok);
  const std::string report = art::TextReport();
  for (const char* line :
       {"res/r.png | en | frame 0,0,140,45 | ink ", "res/r.png | en | frame 280,0,140,45 | ink ",
        "res/lang/xx/r.png | xx | frame 140,0,140,45 | ink "}) {
    EXPECT_NE(report.find(line), std::string::npos) << line << "\n" << report;
  }
  // The ink of the pressed frame lies inside that frame.
  size_t at = report.find("res/lang/xx/r.png | xx | frame 280,0,140,45 | ink ");
  ASSERT_NE(at, std::string::npos);
  double x0, y0, x1, y1;
  ASSERT_EQ(std::sscanf(report.c_str() + at + 50, "%lf,%lf,%lf,%lf", &x0, &y0, &x1, &y1), 4);
  EXPECT_GT(x0, 281);
  EXPECT_LT(x1, 419);
  EXPECT_GT(y0, 1);
  EXPECT_LT(y1, 44);
}

}  // namespace
