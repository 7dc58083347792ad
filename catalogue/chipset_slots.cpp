#include "catalogue/chipset_slots.h"

namespace {

using enum ESlotOnBoards;

// AGP-era chipsets have no PCI Express port; PCI Express chipsets have no AGP port, except the
// few bridge designs whose boards add an AGP slot through a second chip.
const std::vector<CChipsetSlots> kChipsetSlots = {
    // Intel desktop: the 848/865 family is AGP 8x, the 945 family and later are PCI Express.
    {"인텔 848P", Have, Lack},
    {"인텔 865G", Have, Lack},
    {"인텔 865PE", Have, Lack},
    {"인텔 945G", Lack, Have},
    {"인텔 945GC", Lack, Have},
    {"인텔 945GT", Lack, Have},
    {"인텔 975X", Lack, Have},
    {"인텔 P965", Lack, Have},
    {"인텔 G965", Lack, Have},
    {"인텔 P35", Lack, Have},
    {"인텔 G33", Lack, Have},
    {"인텔 X38", Lack, Have},
    // Intel workstation chipsets with graphics ports; the server chipsets (E7520, 5000P,
    // 5000V) have no AGP, and whether a board brings a x16 slot depends on the board.
    {"인텔 E7525", Lack, Have},
    {"인텔 5000X", Lack, Have},
    {"인텔 5400", Lack, Have},
    {"인텔 E7520", Lack, Depends},
    {"인텔 5000P", Lack, Depends},
    {"인텔 5000V", Lack, Depends},
    // NVIDIA: nForce2 and nForce3 are AGP; nForce4 and later, and their server versions, are
    // PCI Express.
    {"nForce2 Ultra 400", Have, Lack},
    {"nForce3 250", Have, Lack},
    {"nForce4", Lack, Have},
    {"nForce4 Ultra", Lack, Have},
    {"nForce4 SLI", Lack, Have},
    {"nForce4 SLI X16", Lack, Have},
    {"nForce 550", Lack, Have},
    {"nForce 560", Lack, Have},
    {"nForce 570 Ultra", Lack, Have},
    {"nForce 570 SLI", Lack, Have},
    {"nForce 590 SLI", Lack, Have},
    {"nForce 650i SLI", Lack, Have},
    {"nForce 680i SLI", Lack, Have},
    {"nForce 680a SLI", Lack, Have},
    {"nForce Pro 2200", Lack, Have},
    {"nForce Pro 3600", Lack, Have},
    {"지포스 6100", Lack, Have},
    {"지포스 6150", Lack, Have},
    {"지포스 6150SE", Lack, Have},
    {"지포스 7050", Lack, Have},
    // AMD and ATI
    {"AMD 690G", Lack, Have},
    {"AMD 690V", Lack, Have},
    {"AMD 770", Lack, Have},
    // VIA: the K8T800 Pro, KT600, KM266 Pro and K8M800 are AGP; the K8T890 and P4M890 are PCI
    // Express; the PT880 Pro and Ultra drive both an AGP and a PCI Express graphics slot. The
    // CN400 and CN700 have no PCI Express port; their boards may lack an AGP slot.
    {"VIA K8T800 Pro", Have, Lack},
    {"VIA KT600", Have, Lack},
    {"VIA KM266 Pro", Have, Lack},
    {"VIA K8M800", Have, Lack},
    {"VIA K8T890", Lack, Have},
    {"VIA P4M890", Lack, Have},
    {"VIA PT880 Pro", Have, Have},
    {"VIA PT880 Ultra", Have, Have},
    {"VIA CN400", Depends, Lack},
    {"VIA CN700", Depends, Lack},
    // SiS: the 661FX, 741GX and 755 are AGP 8x; the 662 has no AGP port.
    {"SiS 661FX", Have, Lack},
    {"SiS 741GX", Have, Lack},
    {"SiS 755", Have, Lack},
    {"SiS 662", Lack, Depends},
    // ULi M1695: PCI Express, with an AGP slot on the boards that pair it with the M1567.
    {"ULi M1695", Depends, Have},
    // Left out: the AMD 8131 is a PCI-X bridge, and its boards' graphics slot comes from
    // another chip the boards do not name.
};

}  // namespace

const std::vector<CChipsetSlots>& ChipsetSlotTable() { return kChipsetSlots; }
