// The unit the sample's lengths are given in (see detail/legs.h).
#pragma once

using Metres = double;
