// SPDX-License-Identifier: GPL-3.0-or-later
// The current player's suspended puzzle: clock, score, bonus charges and the board as 22 lines,
// read from and written to the SavedPuzzle element at every call.
#pragma once

#include <string>
#include <vector>

class TiXmlElement;

class SavedPuzzleRecord {
 public:
  int Level() const;
  void SetLevel(int v);
  int Score() const;
  void SetScore(int v);
  int BonusFire() const;
  void SetBonusFire(int v);
  int BonusLight() const;
  void SetBonusLight(int v);
  int BonusIndex() const;
  void SetBonusIndex(int v);
  float TimePassed() const;
  void SetTimePassed(float v);
  float TimeGame() const;
  void SetTimeGame(float v);

  // Whether every value is there in the form the game writes it: the five counts whole numbers,
  // the two clocks finite numbers. A damaged "nan" or "12abc" would otherwise read as some other
  // number and bring back a level nobody left.
  bool Readable() const;

  // The Puzzle text of every element child, in document order, whatever the children are called.
  std::vector<std::string> ReadLines() const;
  // Replaces all children by Line1, Line2, ... each carrying one line as its Puzzle attribute.
  void WriteLines(const std::vector<std::string>& lines);

  bool Bound() const { return puzzle != nullptr; }

 private:
  friend class UserProfile;
  void Bind(TiXmlElement* element) { puzzle = element; }

  TiXmlElement* puzzle = nullptr;
};
