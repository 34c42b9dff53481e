/*
 * Fires at once, then waits attackDelay and fires again, endlessly.
 */
#include "enemies/En_17.hpp"

engine::Routine En_17::Shooting() {
    while (true) {
        Attack();
        co_await engine::WaitForSeconds(attackDelay);
    }
}
