// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

namespace stellhof::test {

// The level of the drag tests of the rules and of the window: target A at
// (1,3); truck B at column 4, rows 1-3; car C at (1,5); car D at column 5,
// rows 5-6; car E at column 6, rows 1-2.
inline const std::vector<std::string> DragLevel{"Case,Drag",     "1,3,r,2,red,r", "4,1,d,3,blue",
                                                "1,5,r,2,green", "5,5,d,2,pink",  "6,1,d,2,gray"};

} // namespace stellhof::test
