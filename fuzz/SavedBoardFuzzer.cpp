// SPDX-License-Identifier: GPL-3.0-or-later
// The suspended board's lines: any 22 lines read into cells and chips; those written back in the
// game's characters read into the same board; the lines survive Save.xml unchanged; and a board
// restored from what they say gives the same cells and chips back.
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz/FuzzSupport.h"
#include "profiles/SaveFile.h"
#include "profiles/SavedBoard.h"
#include "profiles/UserStore.h"
#include "puzzle/PuzzleBoard.h"

namespace {

struct Board {
  int types[savedboard::kRows][savedboard::kColumns];
  int chips[savedboard::kRows][savedboard::kColumns];  // -1: none
  bool operator==(const Board&) const = default;
};

// Each cell's character read as a suspended level is read: a type character that stands for
// nothing keeps the type of the cell before it in the row (a hole at the row's start), a chip
// character that names no kind keeps the kind before it.
Board Read(const std::vector<std::string>& lines) {
  Board b;
  for (int r = 0; r < savedboard::kRows; ++r) {
    int type = savedboard::kNoCell;
    int kind = 0;
    for (int c = 0; c < savedboard::kColumns; ++c) {
      type = savedboard::CellType(lines[r][c], type);
      b.types[r][c] = type;
      bool chip = savedboard::ChipRead(lines[savedboard::kRows + r][c], &kind);
      b.chips[r][c] = chip ? kind : -1;
    }
  }
  return b;
}

std::vector<std::string> Write(const Board& b) {
  std::vector<std::string> lines(savedboard::kLines);
  for (int r = 0; r < savedboard::kRows; ++r) {
    for (int c = 0; c < savedboard::kColumns; ++c) {
      lines[r] += savedboard::CellCode(b.types[r][c]);
      lines[savedboard::kRows + r] += savedboard::ChipCode(b.chips[r][c] >= 0, b.chips[r][c]);
    }
  }
  return lines;
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < text.size() && lines.size() < 64) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    lines.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return lines;
}

bool Printable(const std::vector<std::string>& lines) {
  for (const std::string& line : lines)
    for (unsigned char c : line)
      if (c < 32 || c > 126) return false;
  return true;
}

// The lines through the player's saved puzzle, Save.xml on disk and a fresh store.
std::vector<std::string> ThroughTheSave(const std::vector<std::string>& lines) {
  fuzzing::ScopedEngine engine;
  const std::string folder = fuzzing::Scratch() + "/board";
  files::MakeDirectories(folder);
  fuzzing::EmptyFolder(folder);
  {
    UserStore store;
    store.SetSyncToDisk(false);
    store.Open(folder);
    store.AddUser("Player", 0);
    store.Profile().SavedPuzzle().WriteLines(lines);
    fuzzing::Expect(store.Save(), "the board cannot be saved");
  }
  UserStore store;
  store.SetSyncToDisk(false);
  fuzzing::Expect(store.Open(folder), "the saved board's file cannot be read");
  fuzzing::Expect(store.SelectUser(store.UserCount()), "the player is gone");
  return store.Profile().SavedPuzzle().ReadLines();
}

void Restored(const Board& b) {
  BoardSnapshot s;
  for (int r = 0; r < kBoardRows; ++r) {
    for (int c = 0; c < kBoardCols; ++c) {
      s.types[r][c] = b.types[r][c];
      s.chips[r][c] = b.chips[r][c] < 0 ? BoardSnapshot::kNoChip : b.chips[r][c];
    }
  }
  PuzzleBoard board;
  if (!board.Restore(s)) return;  // a lock without its chip: the level starts anew
  BoardSnapshot back = board.Snapshot();
  for (int r = 0; r < kBoardRows; ++r) {
    for (int c = 0; c < kBoardCols; ++c) {
      fuzzing::Expect(back.types[r][c] == s.types[r][c], "a restored cell changed its type");
      int expected = s.types[r][c] == kCellHole ? BoardSnapshot::kNoChip : s.chips[r][c];
      fuzzing::Expect(back.chips[r][c] == expected, "a restored cell changed its chip");
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using fuzzing::Expect;
  const std::vector<std::string> lines =
      Lines(std::string(reinterpret_cast<const char*>(data), size));
  if (!savedboard::Complete(lines)) return 0;
  const Board board = Read(lines);
  const std::vector<std::string> written = Write(board);
  Expect(savedboard::Complete(written), "the written board is not complete");
  Expect(Read(written) == board, "the written board reads as another board");
  Expect(Write(Read(written)) == written, "writing the board twice gives two texts");
  Expect(ThroughTheSave(written) == written, "the saved board's lines come back changed");
  if (Printable(lines))
    Expect(ThroughTheSave(lines) == lines, "hand-made board lines come back changed");
  Restored(board);
  return 0;
}
