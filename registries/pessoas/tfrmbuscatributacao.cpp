#include "registries/pessoas/tfrmbuscatributacao.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/dados/sessao.h"
#include "core/ui/gradelista.h"
#include "core/ui/modelolinhas.h"
#include "registries/dados/pessoas.h"

TfrmBuscaTributacao::TfrmBuscaTributacao(QWidget* parent, const QString& texto)
    : JanelaBase(parent, QStringLiteral("frmBuscaTributacao"), QStringLiteral("Tributação")) {
  resize(640, 420);
  auto* l = new QVBoxLayout(this);
  auto* topo = new QHBoxLayout;
  edBuscaTributacao = new QLineEdit(texto, this);
  edBuscaTributacao->setObjectName(QStringLiteral("edBuscaTributacao"));
  topo->addWidget(new QLabel(QStringLiteral("Pesquisa:"), this));
  topo->addWidget(edBuscaTributacao, 1);
  dbgBuscaTributacao = new QTableView(this);
  dbgBuscaTributacao->setObjectName(QStringLiteral("dbgBuscaTributacao"));
  modelo_ = new ModeloLinhas({{QStringLiteral("CST")}, {QStringLiteral("DESCRICAO"), QStringLiteral("DESCRIÇÃO")}}, this);
  dbgBuscaTributacao->setModel(modelo_);
  PreparaGradeLista(dbgBuscaTributacao);
  auto* botoes = new QHBoxLayout;
  SpeedButton1 = new QToolButton(this);
  SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
  SpeedButton1->setText(QStringLiteral("&Confirmar"));
  SpeedButton2 = new QToolButton(this);
  SpeedButton2->setObjectName(QStringLiteral("SpeedButton2"));
  SpeedButton2->setText(QStringLiteral("&Cancelar"));
  botoes->addStretch(1);
  botoes->addWidget(SpeedButton1);
  botoes->addWidget(SpeedButton2);
  l->addLayout(topo);
  l->addWidget(dbgBuscaTributacao, 1);
  l->addLayout(botoes);
  const TextoErro erro = TextoErro::Relatorio();
  ConectaGuardado(edBuscaTributacao, &QLineEdit::textChanged, this, [this] { Pesquisa(); }, erro);
  ConectaGuardado(dbgBuscaTributacao, &QTableView::doubleClicked, this, [this] { Confirma(); }, erro);
  ConectaGuardado(SpeedButton1, &QToolButton::clicked, this, [this] { Confirma(); }, erro);
  ConectaGuardado(SpeedButton2, &QToolButton::clicked, this, [this] { reject(); }, erro);
  DefineTecla(Qt::Key_Escape, [this] { reject(); }, erro);
}

void TfrmBuscaTributacao::aoMostrar() {
  Guarda([this] { Pesquisa(); }, TextoErro::Relatorio());
  edBuscaTributacao->setFocus();
}

void TfrmBuscaTributacao::Pesquisa() {
  modelo_->DefineLinhas(PesquisaTributacao(SessaoAtual().db(), edBuscaTributacao->text()));
  if (modelo_->rowCount() > 0) dbgBuscaTributacao->setCurrentIndex(modelo_->index(0, 0));
}

void TfrmBuscaTributacao::Confirma() {
  const QModelIndex i = dbgBuscaTributacao->currentIndex();
  if (!i.isValid()) return;
  const Row& r = modelo_->linha(i.row());
  escolha_ = QStringList{r.str(QStringLiteral("CODIGO")),
                         r.str(QStringLiteral("CST")) + QStringLiteral(" - ") + r.str(QStringLiteral("DESCRICAO"))};
  accept();
}

std::optional<QStringList> TfrmBuscaTributacao::Escolhe(QWidget* pai, const QString& texto) {
  TfrmBuscaTributacao f(pai, texto);
  f.exec();
  return f.escolha();
}
