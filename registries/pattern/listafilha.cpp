#include "registries/pattern/listafilha.h"

#include <QHBoxLayout>
#include <QStyle>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/ui/gradelista.h"
#include "core/ui/guarda.h"

ListaFilha::ListaFilha(DescricaoFilhos descricao, QList<ColunaLista> colunas, const QString& nome, QWidget* pai)
    : QWidget(pai), d_(std::move(descricao)) {
  setObjectName(nome + QStringLiteral("_lista"));
  auto* l = new QVBoxLayout(this);
  l->setContentsMargins(0, 0, 0, 0);
  barra_ = new QHBoxLayout;
  remover_ = new QToolButton(this);
  remover_->setObjectName(nome + QStringLiteral("_remover"));
  remover_->setIcon(style()->standardIcon(QStyle::SP_TrashIcon));
  remover_->setToolTip(QStringLiteral("Remover o item selecionado"));
  barra_->addStretch(1);
  barra_->addWidget(remover_);
  grade_ = new QTableView(this);
  grade_->setObjectName(nome);
  modelo_ = new ModeloLinhas(std::move(colunas), this);
  grade_->setModel(modelo_);
  PreparaGradeLista(grade_);
  grade_->setMinimumHeight(140);
  l->addLayout(barra_);
  l->addWidget(grade_, 1);
  ConectaGuardado(remover_, &QToolButton::clicked, this, [this] {
    if (RemoveAtual()) emit removida();
  });
}

void ListaFilha::Adiciona(const QList<QVariant>& valores) {
  QList<Row> r = linhas();
  r.append(LinhaFilha(d_.colunas, valores));
  modelo_->DefineLinhas(r);
  grade_->setCurrentIndex(modelo_->index(int(r.size()) - 1, 0));
}

bool ListaFilha::RemoveAtual() {
  if (linhas().isEmpty()) return false;
  QList<Row> r = linhas();
  const QModelIndex i = grade_->currentIndex();
  const int linha = i.isValid() ? i.row() : int(r.size()) - 1;
  r.removeAt(linha);
  modelo_->DefineLinhas(r);
  if (!r.isEmpty()) grade_->setCurrentIndex(modelo_->index(qMin(linha, int(r.size()) - 1), 0));
  return true;
}

bool ListaFilha::Contem(const QString& coluna, const QVariant& valor) const {
  for (const Row& r : linhas())
    if (!r.isNull(coluna) && r.value(coluna).toString() == valor.toString()) return true;
  return false;
}

void ListaFilha::Carrega(Database& db, const QVariant& chavePai) {
  lidas_ = LeFilhos(db, d_, chavePai);
  modelo_->DefineLinhas(lidas_);
}

void ListaFilha::Limpa() {
  lidas_.clear();
  modelo_->DefineLinhas({});
}

void ListaFilha::Grava(Database& db, const QVariant& chavePai) { GravaFilhos(db, d_, chavePai, lidas_, linhas()); }
