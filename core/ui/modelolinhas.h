#pragma once
#include <QAbstractTableModel>
#include <QColor>
#include <QList>
#include <QSortFilterProxyModel>
#include <functional>

#include "core/dados/db/database.h"
#include "core/dados/utils/ordemportugues.h"

// A column of a list: the field of the rows it shows, its title and kind.
struct ColunaLista {
  // Decimal: money and measures, shown "1.234,56"; DataHora: "dd/MM/yyyy hh:mm:ss".
  enum class Tipo { Texto, Inteiro, Decimal, Data, DataHora };
  QString campo;
  QString titulo = QString();  // grid title; the field's name when empty
  Tipo tipo = Tipo::Texto;
  bool visivel = true;  // kept in the rows but not shown when false
  int largura = 0;      // opening width in pixels; 0: fitted to the contents (a saved layout prevails)
  int casas = 2;        // decimals shown by a Decimal column
  // How a value is shown, when not as its kind says (a phone in its mask).
  std::function<QString(const QVariant&)> formata = {};
};

// Background of the even rows (2nd, 4th, ...) of every list: C0DCC0.
inline QColor CorListra() { return QColor(0xC0, 0xDC, 0xC0); }

// The one table model of the system: one column per ColunaLista, shown the
// Brazilian way; PapelValor gives the value to sort by. Its rows are given
// whole (DefineLinhas), or read from a source a page at a time as the grid
// reaches them (DefineFonte), for a list that may be too long to read at once
// and that its source orders.
class ModeloLinhas : public QAbstractTableModel {
  Q_OBJECT
 public:
  static constexpr int PapelValor = Qt::UserRole + 1;
  // Title role giving a column's kind and opening width (see AjustaLargurasAoConteudo).
  static constexpr int PapelTipo = Qt::UserRole + 2;
  static constexpr int PapelLargura = Qt::UserRole + 3;

  explicit ModeloLinhas(QList<ColunaLista> colunas, QObject* parent = nullptr);
  void DefineLinhas(QList<Row> linhas);
  // The source gives up to n further rows in order, fewer at the end. Its
  // first page is read here (an error reaches the caller); a later page that
  // fails is shown as a handler's failure is, and no more are read.
  using FonteLinhas = std::function<QList<Row>(int n)>;
  void DefineFonte(FonteLinhas fonte, int pagina = 200);
  // Replaces one row in place (the grid keeps its current cell).
  void DefineLinha(int i, Row linha);
  // Replaces the columns and the rows at once (a list whose statement varies).
  void DefineColunas(QList<ColunaLista> colunas, QList<Row> linhas);
  const QList<Row>& linhas() const { return linhas_; }
  const Row& linha(int i) const { return linhas_.at(i); }
  const QList<ColunaLista>& colunas() const { return colunas_; }

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int secao, Qt::Orientation o, int role = Qt::DisplayRole) const override;
  bool canFetchMore(const QModelIndex& parent) const override;
  void fetchMore(const QModelIndex& parent) override;

 private:
  QList<ColunaLista> colunas_;
  QList<Row> linhas_;
  FonteLinhas fonte_;  // empty once every row was read
  int pagina_ = 0;
};

// The rows as a grid shows them: ordered ascending by the last title clicked
// (texts in Portuguese order, accented letters with their letter), an order
// that holds across reloads, every second row striped, and the rows numbered
// on the left as they are shown (1, 2, 3... whatever the order).
class ListaOrdenada : public QSortFilterProxyModel {
  Q_OBJECT
 public:
  explicit ListaOrdenada(QObject* parent = nullptr);
  // Orders by a column, always ascending; -1 keeps the rows' own order.
  void Ordena(int coluna);
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int secao, Qt::Orientation o, int role = Qt::DisplayRole) const override;

  // The source row of a row as shown, and the rows in the order shown.
  int linhaFonte(int linhaMostrada) const;
  QList<Row> LinhasEmOrdem() const;

 protected:
  bool lessThan(const QModelIndex& a, const QModelIndex& b) const override;

 private:
  int coluna_ = -1;
};

// The columns of a statement's result in their select order (a name given
// twice is shown once), each of the kind of its values: whole numbers,
// exact decimals, dates, timestamps, or text.
QList<ColunaLista> ColunasDasLinhas(const QList<Row>& linhas);

// A row made of named values, for lists that are not read from a statement.
Row LinhaDe(const QStringList& campos, const QList<QVariant>& valores);
