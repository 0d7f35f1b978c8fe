/*
 * Creates the shared panel state on first use and returns it.
 */
#include "fare/panelstate.h"

PanelState& panelState() {
    static PanelState state;
    return state;
}
