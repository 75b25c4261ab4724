// SPDX-License-Identifier: GPL-3.0-or-later
// morpa-art-creatures GAME_DIR: draws every creature look part (sheets, shop previews, shop icons)
// and writes their three scripts into the game folder. Run by the build; exits with 1 when any
// file could not be made.
//
// morpa-art-creatures --combinations FILE [COUNT [SEED]]: a review page of random looks at many
// frames, for checking by eye that the parts fit together; --looks FILE CODE... shows the given
// look codes ("2_1_16_0_3") the same way.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "tools/art-creatures/CreatureArt.h"

int main(int argc, char** argv) {
  if (argc >= 3 && std::string(argv[1]) == "--combinations") {
    int count = argc >= 4 ? std::atoi(argv[3]) : 8;
    unsigned seed = argc >= 5 ? static_cast<unsigned>(std::strtoul(argv[4], nullptr, 10)) : 1;
    return creatures::WriteCombinations(argv[2], count > 0 ? count : 8, seed) ? 0 : 1;
  }
  if (argc >= 3 && std::string(argv[1]) == "--looks") {
    std::vector<std::array<int, 5>> looks;
    for (int i = 3; i < argc; ++i) {
      std::array<int, 5> look{};
      std::sscanf(argv[i], "%d_%d_%d_%d_%d", &look[0], &look[1], &look[2], &look[3], &look[4]);
      looks.push_back(look);
    }
    return creatures::WriteLooks(argv[2], looks) ? 0 : 1;
  }
  if (argc != 2) {
    std::fprintf(stderr,
                 "usage: morpa-art-creatures GAME_DIR\n"
                 "       morpa-art-creatures --combinations FILE [COUNT [SEED]]\n");
    return 2;
  }
  return creatures::WriteCreatures(argv[1]) ? 0 : 1;
}
