#include "WindowPlacement.h"

int CentredEdge(int screenExtent, int windowExtent) { return (screenExtent - windowExtent) / 2; }

int RecentredIfPastEdge(int edge, int screenExtent, int windowExtent)
{
    return screenExtent - windowExtent < edge ? CentredEdge(screenExtent, windowExtent) : edge;
}
