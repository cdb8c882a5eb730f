// The display bands of resistances and capacitances.
#include "console/value_band.hpp"

#include "console/number_text.hpp"

namespace partseek {

ValueBand ResistanceBand(float ohms, float megaBandEnd) {
  if (ohms < 999.0f) return {ohms, "", ShownUnit::kOhm};
  if (ohms <= 999999.0f) return {ohms * 0.001f, "K", ShownUnit::kOhm};
  if (ohms < megaBandEnd) return {ohms * 0.000001f, "M", ShownUnit::kOhm};
  return {ohms, "", ShownUnit::kOhm};
}

ValueBand CapacitanceBand(float farads) {
  // 10^12 and 10^6 are exact in double, and so are their products with a
  // single; the one rounding is the store into a single.
  if (farads <= 9e-9f)
    return {ToSingle(static_cast<double>(farads) * 1e12), "", ShownUnit::kPicofarad};
  if (farads <= 0.01f)
    return {ToSingle(static_cast<double>(farads) * 1e6), "", ShownUnit::kMicrofarad};
  return {farads, "", ShownUnit::kFarad};
}

}  // namespace partseek
