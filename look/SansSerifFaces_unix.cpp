// SPDX-License-Identifier: LicenseRef-proprietary

#include "look/SansSerifFaces.h"

namespace SansSerifFaces {

QStringList list()
{
    return {};
}

} // namespace SansSerifFaces
