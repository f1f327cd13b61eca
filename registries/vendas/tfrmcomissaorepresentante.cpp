#include "registries/vendas/tfrmcomissaorepresentante.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>

#include "core/dados/sessao.h"
#include "core/dados/vendas.h"
#include "core/mensagem.h"

namespace {
QLineEdit* Edit(QWidget* pai, const char* nome, bool leitura = false) {
  auto* e = new QLineEdit(pai);
  e->setObjectName(QString::fromLatin1(nome));
  e->setReadOnly(leitura);
  return e;
}
}  // namespace

TfrmComissaoRepresentante::TfrmComissaoRepresentante(QWidget* pai)
    : JanelaBase(pai, QStringLiteral("frmComissaoRepresentante"), QStringLiteral("Comissão de Representantes")) {
  auto* f = new QFormLayout(this);
  edCodRepresentante = Edit(this, "edCodRepresentante");
  edRepresentante = Edit(this, "edRepresentante");
  edCodSubGrupo = Edit(this, "edCodSubGrupo");
  edSubGrupo = Edit(this, "edSubGrupo");
  edComissao = Edit(this, "edComissao", true);
  edPercentual = Edit(this, "edPercentual", true);
  edTotal = Edit(this, "edTotal", true);
  auto par = [this](QLineEdit* codigo, QLineEdit* nome) {
    auto* l = new QHBoxLayout;
    codigo->setMaximumWidth(90);
    l->addWidget(codigo);
    l->addWidget(nome, 1);
    return l;
  };
  f->addRow(QStringLiteral("Representante:"), par(edCodRepresentante, edRepresentante));
  f->addRow(QStringLiteral("Exceto sub-grupo:"), par(edCodSubGrupo, edSubGrupo));
  f->addRow(QStringLiteral("Total vendido:"), edTotal);
  f->addRow(QStringLiteral("Percentual:"), edPercentual);
  f->addRow(QStringLiteral("Comissão:"), edComissao);
}

void TfrmComissaoRepresentante::RecebeBusca(const EscolhaFeita& escolha) {
  if (escolha.retorno != TTipoRetorno::trComissaoRepresentante || escolha.textos.size() < 2) return;
  if (escolha.tipo == TTipoBusca::tPessoas) {
    edCodRepresentante->setText(escolha.textos[0]);
    edRepresentante->setText(escolha.textos[1]);
    edRepresentante->setFocus();
  } else if (escolha.tipo == TTipoBusca::tProdutoSubGrupo) {
    edCodSubGrupo->setText(escolha.textos[0]);
    edSubGrupo->setText(escolha.textos[1]);
  } else {
    return;
  }
  CalculaComissao(*this);
}

void CalculaComissao(TfrmComissaoRepresentante& f) {
  bool ok = false;
  int representante = f.edCodRepresentante->text().trimmed().toInt(&ok);
  if (!ok) representante = 0;
  int subgrupo = f.edCodSubGrupo->text().trimmed().toInt(&ok);
  if (!ok) subgrupo = 0;
  const auto c = ComissaoRepresentante(SessaoAtual().db(), representante, subgrupo);
  if (!c) {
    Mensagem(ERR_OTHER, QStringLiteral("Essa pessoa não possui comissão!!!"));
    f.edComissao->setText(QStringLiteral("0,00"));
    f.edCodRepresentante->clear();
    f.edRepresentante->clear();
    f.edPercentual->setText(QStringLiteral("0"));
    f.edTotal->setText(QStringLiteral("0,00"));
    return;
  }
  f.edComissao->setText(c->comissao.toBr(2));
  f.edPercentual->setText(c->percentual.toBr(2));
  f.edTotal->setText(c->total.toBr(2));
}
