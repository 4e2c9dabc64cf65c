// Where a minus printed apart from its figure stands tells which figure it
// signs, whatever the column heads say: a head wrapped over two lines
// ("Variation" / "Exercice N") can land its lower line over the signs alone.
#pragma once

#include <cstddef>

#include "model/table.h"

namespace pallix::engine {

// Every non-blank body cell of the column sits close against the cell to its
// right on its line: within about one and a half times its height, and nearer
// to it than to anything on its left. And some figures stand without one: a
// column with a dash beside every figure is a column of nils (a year with no
// figures yet).
bool signs_hug_figures(const Table& table, size_t sign_column);

}  // namespace pallix::engine
