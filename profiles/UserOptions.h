// SPDX-License-Identifier: GPL-3.0-or-later
// The current player's options (music and effect volume, system cursor, full screen), read from
// and written to the Option element at every call.
#pragma once

class TiXmlElement;

class UserOptions {
 public:
  // The volume of music and effects a new player starts with, and what a volume that is not a
  // number reads as.
  static constexpr float kDefaultVolume = 0.7f;

  float Sound() const;
  void SetSound(float v);
  float Effect() const;
  void SetEffect(float v);
  int WinCursor() const;
  void SetWinCursor(int v);
  int FullScreen() const;
  void SetFullScreen(int v);

  // False while no player is selected: getters then give 0 and setters change nothing.
  bool Bound() const { return option != nullptr; }

 private:
  friend class UserProfile;
  void Bind(TiXmlElement* element) { option = element; }

  TiXmlElement* option = nullptr;
};
