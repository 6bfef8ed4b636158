#pragma once
// Where the main window opens, one axis at a time (screen and window extents in pixels).
// Halves truncate toward zero.

int CentredEdge(int screenExtent, int windowExtent);
// A window that would stick out past the right or bottom edge is centred again; a negative
// edge stays, so a window kept partly off the left or top edge comes back there.
int RecentredIfPastEdge(int edge, int screenExtent, int windowExtent);
