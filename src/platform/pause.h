#pragma once
// A pause that blocks the operation that asked for it but not the screen: a local event loop
// runs for the given time with user input held back, so windows repaint and timers run,
// while clicks and keys stay queued and are handled once the pause is over. The end state is
// that of a plain sleep, without the frozen windows.
//   pauseWithoutInput(3000);  // the reset display's three seconds
// Zero or less only gives up the rest of the time slice: no event runs.
//
// Qt's X11 plugin keeps the input it holds back (the window manager's close request counts
// as input) in a queue of its own, and looks there again only when the next event comes from
// the X server: a close request that came during a pause, with nothing after it, would wait
// for the next mouse move. Both functions here end by waking the event loop, so what they held
// back runs as soon as control is back in a loop that takes input.

void pauseWithoutInput(int ms);

// The events waiting now, handled with user input held back: the screen catches up in the
// middle of an operation. With `maxMs`, events that come within that time are handled too.
void processPendingWithoutInput(int maxMs = 0);
