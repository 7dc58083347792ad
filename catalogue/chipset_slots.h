// Which graphics card slots the mainboards of each chipset have, as the boards' spec texts name
// their chipset ("인텔 P965", "VIA KT600", "nForce4 SLI"). A row says of each slot whether such
// boards have it, lack it, or whether that depends on the board (then it decides nothing). A
// chipset without a row decides nothing either.
#pragma once

#include <vector>

enum class ESlotOnBoards {
  Have,     // every board of the chipset has the slot
  Lack,     // none has it: the chipset has no such port
  Depends,  // some boards have it and some do not
};

struct CChipsetSlots {
  const char* chipset;  // UTF-8, as the boards' spec texts write it
  ESlotOnBoards agp;
  ESlotOnBoards pciExpressX16;
};

const std::vector<CChipsetSlots>& ChipsetSlotTable();
