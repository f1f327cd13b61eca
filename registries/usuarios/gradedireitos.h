#pragma once
#include <QAbstractTableModel>
#include <QList>
#include <QWidget>
#include <array>

#include "registries/dados/cadastrousuarios.h"

class QCheckBox;
class QTableView;

// The rights of a user, one row per registry: "Módulo", "Tela de Cadastro"
// and the six rights, each cell a check box that reads "Livre" when ticked
// and "Bloqueado" when not (aqua and yellow columns in turn).
class ModeloDireitos : public QAbstractTableModel {
  Q_OBJECT
 public:
  static constexpr int kPrimeiroDireito = 2;
  using QAbstractTableModel::QAbstractTableModel;

  void Define(QList<LinhaDireitos> linhas);
  const QList<LinhaDireitos>& linhas() const { return linhas_; }
  // Ticks or clears one right (0 to 5) of one row, or of every row.
  void Marca(int linha, int direito, bool permite);
  void MarcaTodas(int direito, bool permite);
  bool todasMarcadas(int direito) const;

  int rowCount(const QModelIndex& pai = {}) const override;
  int columnCount(const QModelIndex& pai = {}) const override;
  QVariant data(const QModelIndex& i, int papel = Qt::DisplayRole) const override;
  QVariant headerData(int secao, Qt::Orientation o, int papel = Qt::DisplayRole) const override;

 private:
  QList<LinhaDireitos> linhas_;
};

// The rights grid (DBGrid1) with a captionless check box in the title of
// each right (CheckBox2 to CheckBox7) that ticks or clears that right in
// every row. A click, or Space, on a right's cell changes it. Read-only, it
// shows the rights and changes nothing.
class GradeDireitos : public QWidget {
  Q_OBJECT
 public:
  explicit GradeDireitos(QWidget* pai = nullptr);
  ~GradeDireitos() override;

  void Define(const QList<LinhaDireitos>& linhas);
  const QList<LinhaDireitos>& linhas() const { return modelo_->linhas(); }
  void DefineSomenteLeitura(bool sim);
  bool somenteLeitura() const { return somenteLeitura_; }
  // Changes the right of the cell, as a click does.
  void Alterna(const QModelIndex& celula);

  QTableView* DBGrid1;
  std::array<QCheckBox*, 6> titulos{};  // CheckBox2 to CheckBox7
  ModeloDireitos* modelo() const { return modelo_; }

 protected:
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  void PosicionaTitulos();
  void AtualizaTitulos();
  ModeloDireitos* modelo_;
  bool somenteLeitura_ = false;
};
