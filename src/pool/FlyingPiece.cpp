/*
 * Moves a flying piece by one shared flight step each fixed step.
 */
#include "pool/FlyingPiece.hpp"

#include "pool/ScrapFlight.hpp"

void FlyingPiece::FixedUpdate() {
    scrap_flight::Step(*this, transform());
}
