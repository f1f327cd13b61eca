#include "registries/empresa/tfrmbuscacidade.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/dados/sessao.h"
#include "core/look/maiusculas.h"
#include "core/ui/botoes.h"
#include "core/ui/gradelista.h"
#include "core/ui/modelolinhas.h"
#include "registries/dados/empresa.h"

namespace {
QList<ColunaLista> ColunasCidade() {
  return {{QStringLiteral("CODIGO"), QStringLiteral("CÓDIGO"), ColunaLista::Tipo::Inteiro, true, 90},
          {QStringLiteral("CIDADE"), QString(), ColunaLista::Tipo::Texto, true, 300},
          {QStringLiteral("ESTADO"), QString(), ColunaLista::Tipo::Texto, true, 70}};
}

}  // namespace

TfrmBuscaCidade::TfrmBuscaCidade(QWidget* pai, const QString& texto)
    : JanelaBase(pai, QStringLiteral("pnBuscaCidade"), QStringLiteral("Cidades")) {
  resize(560, 420);
  auto* l = new QVBoxLayout(this);
  auto* topo = new QHBoxLayout;
  auto* rotulo = new QLabel(QStringLiteral("Cidade:"), this);
  edBuscaCidade = new QLineEdit(this);
  edBuscaCidade->setObjectName(QStringLiteral("edBuscaCidade"));
  ForcaMaiusculas(edBuscaCidade);
  rotulo->setBuddy(edBuscaCidade);
  topo->addWidget(rotulo);
  topo->addWidget(edBuscaCidade, 1);
  dbgCidade = new QTableView(this);
  dbgCidade->setObjectName(QStringLiteral("dbgCidade"));
  modelo_ = new ModeloLinhas(ColunasCidade(), this);
  lista_ = new ListaOrdenada(this);
  lista_->setSourceModel(modelo_);
  dbgCidade->setModel(lista_);
  PreparaGradeLista(dbgCidade);
  for (int i = 0; i < modelo_->colunas().size(); ++i) dbgCidade->setColumnWidth(i, modelo_->colunas().at(i).largura);
  auto* baixo = new QHBoxLayout;
  imConfirmar = CriaBotaoFigura(this, QStringLiteral("imConfirmar"), QStringLiteral("&Confirmar"), QStyle::SP_DialogOkButton);
  imCancelar = CriaBotaoFigura(this, QStringLiteral("imCancelar"), QStringLiteral("&Cancelar"), QStyle::SP_DialogCancelButton);
  baixo->addStretch(1);
  baixo->addWidget(imConfirmar);
  baixo->addWidget(imCancelar);
  l->addLayout(topo);
  l->addWidget(dbgCidade, 1);
  l->addLayout(baixo);

  edBuscaCidade->setText(texto);
  const TextoErro erro{QStringLiteral("Ocorreu um erro!"), false};
  ConectaGuardado(edBuscaCidade, &QLineEdit::textChanged, this, [this] { Pesquisa(); }, erro);
  ConectaGuardado(dbgCidade, &QTableView::doubleClicked, this, [this] { Confirma(); }, erro);
  ConectaGuardado(imConfirmar, &QToolButton::clicked, this, [this] { Confirma(); }, erro);
  ConectaGuardado(imCancelar, &QToolButton::clicked, this, [this] { reject(); }, erro);
  DefineTecla(Qt::Key_Escape, [this] { reject(); }, erro);
}

void TfrmBuscaCidade::aoMostrar() {
  Guarda([this] { Pesquisa(); }, {QStringLiteral("Ocorreu um erro!"), false});
  edBuscaCidade->setFocus();
}

void TfrmBuscaCidade::Pesquisa() {
  modelo_->DefineLinhas(CidadesPorNome(SessaoAtual().db(), edBuscaCidade->text()));
  if (lista_->rowCount() > 0) dbgCidade->setCurrentIndex(lista_->index(0, 0));
}

void TfrmBuscaCidade::Confirma() {
  const QModelIndex i = dbgCidade->currentIndex();
  if (!i.isValid()) return;
  const Row& r = modelo_->linha(lista_->linhaFonte(i.row()));
  escolha_ = QStringList{QString::number(r.toLongLong(QStringLiteral("CODIGO"))), r.str(QStringLiteral("CIDADE"))};
  accept();
}

bool TfrmBuscaCidade::eventFilter(QObject* o, QEvent* e) {
  if (e->type() == QEvent::KeyPress) {
    const auto* k = static_cast<QKeyEvent*>(e);
    const bool enter = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
    // Enter or Down in the text goes to the list; Enter on the list confirms.
    if (o == edBuscaCidade && (enter || k->key() == Qt::Key_Down)) {
      dbgCidade->setFocus();
      return true;
    }
    if (o == dbgCidade && enter) {
      Guarda([this] { Confirma(); }, {QStringLiteral("Ocorreu um erro!"), false});
      return true;
    }
  }
  return JanelaBase::eventFilter(o, e);
}

std::optional<QStringList> EscolheCidade(QWidget* pai, const QString& texto) {
  TfrmBuscaCidade picker(pai, texto);
  picker.exec();
  return picker.escolha();
}
