#include "tools/levelgen/UiArt.h"

int UiArt::WriteAll(const std::string &) {
    return 0;
}
