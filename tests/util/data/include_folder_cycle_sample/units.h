// The unit the sample's lengths are given in (see route.h).
#pragma once

using Metres = double;
