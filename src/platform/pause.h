#pragma once
// A pause that blocks the operation that asked for it but not the screen: a local event loop
// runs for the given time with user input held back, so windows repaint and timers run,
// while clicks and keys stay queued and are handled once the pause is over. The end state is
// that of a plain sleep, without the frozen windows.
//   pauseWithoutInput(3000);  // the reset display's three seconds
// Zero or less only gives up the rest of the time slice: no event runs.

void pauseWithoutInput(int ms);
