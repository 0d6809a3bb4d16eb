// The other half of the sample cycle (see left.h).
#pragma once

int Right();
