#pragma once

namespace stellhof {

// Title and font substitutes; must run before the first widget exists.
void PrepareApplication();

} // namespace stellhof
