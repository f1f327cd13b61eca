#pragma once
#include <QHash>
#include <QList>
#include <QString>
#include <optional>

class QTableView;

// The arrangement of a grid's columns as the user left it: per column, in
// display order, its field, title, width and visibility.
struct ColunaGrade {
  QString campo;
  QString titulo;
  int largura = 0;
  bool visivel = true;
};
using LayoutGrade = QList<ColunaGrade>;

// Role under which a grid's model names the field of a column
// (headerData(coluna, Qt::Horizontal, kPapelCampo)); without it the
// column's title stands for its field.
inline constexpr int kPapelCampo = 0x0100 + 100;  // Qt::UserRole + 100

// Reads the grid's current arrangement. A hidden column has no width on
// screen: its width is taken from larguras (logical column -> last width), else
// the default.
LayoutGrade CapturaLayout(const QTableView* grade, const QHash<int, int>& larguras = {});
// Applies an arrangement: columns found by field are moved, sized, shown or
// hidden; columns of the grid that the layout does not name stay as they are.
void AplicaLayout(QTableView* grade, const LayoutGrade& layout);

// The file form ("[GRADE]" with the column count, then one "[COLUNAn]" section
// per column). LeLayout gives nullopt for a file that is missing or unreadable.
bool GravaLayout(const QString& arquivo, const LayoutGrade& layout);
std::optional<LayoutGrade> LeLayout(const QString& arquivo);
