/*
 * Columns are read first because the row roles are worked out from them and the figures.
 */
#include "checks/table_reading.h"

namespace pallix::engine {

TableReading read_table(const Table& table) {
  TableReading reading;
  CellFigures figures;
  reading.columns = read_columns(table, figures);
  reading.roles = read_rows(table, reading.columns, figures);
  return reading;
}

}  // namespace pallix::engine
