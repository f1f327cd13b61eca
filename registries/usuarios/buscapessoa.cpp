#include "registries/usuarios/buscapessoa.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/dados/sessao.h"
#include "core/dados/utils/documentos.h"
#include "core/dados/utils/formatos.h"
#include "core/look/maiusculas.h"
#include "core/ui/gradelista.h"
#include "core/ui/guarda.h"
#include "core/ui/modelolinhas.h"
#include "core/ui/textoaceito.h"
#include "registries/dados/cadastrousuarios.h"

namespace {
QToolButton* Botao(QWidget* pai, const QString& nome, const QString& texto, QStyle::StandardPixmap icone) {
  auto* b = new QToolButton(pai);
  b->setObjectName(nome);
  b->setText(texto);
  b->setIcon(pai->style()->standardIcon(icone));
  b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  return b;
}
}  // namespace

BuscaPessoa::BuscaPessoa(QWidget* pai) : QWidget(pai) {
  setObjectName(QStringLiteral("pnBuscaPessoa"));
  auto* l = new QVBoxLayout(this);
  auto* topo = new QHBoxLayout;
  auto* rotulo = new QLabel(QStringLiteral("Pesquisar Pessoa:"), this);
  edBuscaPessoa = new QLineEdit(this);
  edBuscaPessoa->setObjectName(QStringLiteral("edBuscaPessoa"));
  ForcaMaiusculas(edBuscaPessoa);
  rotulo->setBuddy(edBuscaPessoa);
  topo->addWidget(rotulo);
  topo->addWidget(edBuscaPessoa, 1);
  l->addLayout(topo);

  dbgBuscaPessoa = new QTableView(this);
  dbgBuscaPessoa->setObjectName(QStringLiteral("dbgBuscaPessoa"));
  // Titled and formatted as the people registry's list; every column fitted
  // to what it holds, the names giving way first.
  using T = ColunaLista::Tipo;
  const auto fone = [](const QVariant& v) { return ExibeFone(v.toString()); };
  modelo_ = new ModeloLinhas({{QStringLiteral("CODIGO"), QStringLiteral("CÓDIGO"), T::Inteiro},
                              {QStringLiteral("NOME")},
                              {QStringLiteral("APELIDO")},
                              {QStringLiteral("DESCRICAOCIDADE"), QStringLiteral("CIDADE")},
                              {QStringLiteral("ENDERECO"), QStringLiteral("ENDEREÇO")},
                              {QStringLiteral("NUMERORUA"), QStringLiteral("NUMERO")},
                              {QStringLiteral("BAIRRO")},
                              {QStringLiteral("COMPLEMENTO")},
                              {QStringLiteral("FONE01"), QStringLiteral("FONE 01"), T::Texto, true, 0, 2, fone},
                              {QStringLiteral("CELULAR"), QString(), T::Texto, true, 0, 2, fone},
                              {QStringLiteral("CPFCNPJ"), QStringLiteral("CPF/CNPJ"), T::Texto, true, 0, 2,
                               [](const QVariant& v) { return ExibeCpfCnpj(v.toString()); }},
                              {QStringLiteral("ESTADO")}},
                             this);
  dbgBuscaPessoa->setModel(modelo_);
  PreparaGradeLista(dbgBuscaPessoa);
  l->addWidget(dbgBuscaPessoa, 1);

  auto* base = new QHBoxLayout;
  btnConfirmar = Botao(this, QStringLiteral("btnConfirmar"), QStringLiteral("&Confirmar"), QStyle::SP_DialogApplyButton);
  btnCancelar = Botao(this, QStringLiteral("btnCancelar"), QStringLiteral("&Cancelar"), QStyle::SP_DialogCancelButton);
  base->addWidget(btnConfirmar);
  base->addWidget(btnCancelar);
  base->addStretch(1);
  l->addLayout(base);

  atraso_ = new QTimer(this);
  atraso_->setSingleShot(true);
  const TextoErro erro = TextoErro::Relatorio();  // "Ocorreu um erro!"
  ConectaGuardado(atraso_, &QTimer::timeout, this, [this] { Pesquisa(); }, erro);
  ConectaGuardado(edBuscaPessoa, &QLineEdit::textChanged, this, [this] {
    if (atraso_->interval() > 0)
      atraso_->start();
    else
      Pesquisa();
  }, erro);
  ConectaGuardado(btnConfirmar, &QToolButton::clicked, this, [this] { emit confirmada(); }, erro);
  ConectaGuardado(dbgBuscaPessoa, &QTableView::doubleClicked, this, [this] { emit confirmada(); }, erro);
  ConectaGuardado(btnCancelar, &QToolButton::clicked, this, [this] { emit cancelada(); }, erro);
}

void BuscaPessoa::DefineAtraso(int ms) { atraso_->setInterval(qMax(0, ms)); }

void BuscaPessoa::Abre(const QString& texto) {
  {
    const QSignalBlocker b(edBuscaPessoa);
    edBuscaPessoa->setText(texto);
  }
  atraso_->stop();
  Pesquisa();
  edBuscaPessoa->setFocus();
}

void BuscaPessoa::Pesquisa() {
  if (!TextoAceito(QStringLiteral("PESQUISA"), edBuscaPessoa->text())) return;
  modelo_->DefineLinhas(PesquisaFuncionarios(SessaoAtual().db(), edBuscaPessoa->text()));
  if (modelo_->rowCount() > 0) dbgBuscaPessoa->setCurrentIndex(modelo_->index(0, 0));
}

QString BuscaPessoa::codigoEscolhido() const {
  const QModelIndex i = dbgBuscaPessoa->currentIndex();
  if (!i.isValid()) return QString();
  return QString::number(modelo_->linha(i.row()).toLongLong(QStringLiteral("CODIGO")));
}

QString BuscaPessoa::nomeEscolhido() const {
  const QModelIndex i = dbgBuscaPessoa->currentIndex();
  return i.isValid() ? modelo_->linha(i.row()).str(QStringLiteral("NOME")) : QString();
}
