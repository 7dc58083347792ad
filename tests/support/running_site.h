// The bundled site, started once for a whole test or benchmark program and left running.
#pragma once

#include "site/price_site.h"

inline CPriceSite& RunningSite() {
  static CPriceSite* site = [] {
    auto* started = new CPriceSite();
    started->Start();
    return started;
  }();
  return *site;
}
