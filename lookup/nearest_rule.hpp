// The nearest rule of the standard value searches, on the file and in
// memory alike: of the values either side of a request, the one above only
// when its distance, rounded to a single as every working value is, is
// strictly below the distance below; a tie goes to the lower value.
#pragma once

namespace partseek {

inline float NearerOf(float below, float above, float request) {
  const float distanceAbove = above - request;
  const float distanceBelow = request - below;
  return distanceAbove < distanceBelow ? above : below;
}

}  // namespace partseek
