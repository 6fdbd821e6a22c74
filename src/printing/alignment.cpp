/*
 * Turns an alignment into its printed name; a value outside the three enumerators comes out as
 * Alignment.left.
 */
#include "printing/alignment.h"

namespace kelth {

std::string toString(Alignment alignment) {
  switch (alignment) {
    case Alignment::left:
      return "Alignment.left";
    case Alignment::right:
      return "Alignment.right";
    case Alignment::center:
      return "Alignment.center";
  }
  return "Alignment.left";
}

}  // namespace kelth
