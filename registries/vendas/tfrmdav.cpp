#include "registries/vendas/tfrmdav.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "core/dados/datasetsdocumento.h"
#include "core/ui/combolookup.h"

TfrmDAV::TfrmDAV(QWidget* pai, DatasetsDocumento* documento)
    : JanelaBase(pai, QStringLiteral("frmDAV"), QStringLiteral("Documento Auxiliar de Venda")),
      documento_(documento ? *documento : DatasetsDoDocumento()) {
  resize(900, 560);
  auto* principal = new QVBoxLayout(this);
  principal->addWidget(montaPessoa());
  principal->addWidget(montaItens(), 1);
  principal->addWidget(montaTotais());
}

void TfrmDAV::RecebeBusca(const EscolhaFeita& escolha) {
  if (escolha.tipo != TTipoBusca::tPessoas || escolha.retorno != TTipoRetorno::trDAV || escolha.textos.isEmpty()) return;
  edCodPessoa->setText(escolha.textos.first());
  SelecionaPessoa(*this, quint8(PapelPessoa::Cliente));
  edPessoa->setFocus();
}

QWidget* TfrmDAV::montaPessoa() {
  auto* gb = new QGroupBox(QStringLiteral("Cliente"), this);
  auto* l = new QVBoxLayout(gb);
  auto* linha = new QHBoxLayout;
  edCodPessoa = new QLineEdit(gb);
  edCodPessoa->setObjectName(QStringLiteral("edCodPessoa"));
  edCodPessoa->setMaximumWidth(90);
  edPessoa = new QLineEdit(gb);
  edPessoa->setObjectName(QStringLiteral("edPessoa"));
  linha->addWidget(edCodPessoa);
  linha->addWidget(edPessoa, 1);
  l->addLayout(linha);
  lbNome = new QLabel(gb);
  lbFone = new QLabel(gb);
  lbCpfCnpj = new QLabel(gb);
  lbRgIe = new QLabel(gb);
  lbMensagem = new QLabel(gb);
  for (QLabel* r : {lbNome, lbFone, lbCpfCnpj, lbRgIe, lbMensagem}) {
    r->setTextFormat(Qt::PlainText);  // the person's data as stored
    l->addWidget(r);
  }
  return gb;
}

QWidget* TfrmDAV::montaItens() {
  pnItens = new QWidget(this);
  auto* l = new QVBoxLayout(pnItens);
  pcItens = new QStackedWidget(pnItens);
  l->addWidget(pcItens);

  pnVeiculoEquipamento = new QWidget(pcItens);
  auto* ve = new QVBoxLayout(pnVeiculoEquipamento);
  pnVeiculo = new QWidget(pnVeiculoEquipamento);
  auto* v = new QFormLayout(pnVeiculo);
  cbVeiculo = new ComboLookup(pnVeiculo, QStringLiteral("cbVeiculo"));
  lbPlaca = new QLabel(pnVeiculo);
  lbAnoModelo = new QLabel(pnVeiculo);
  for (QLabel* r : {lbPlaca, lbAnoModelo}) r->setTextFormat(Qt::PlainText);
  v->addRow(QStringLiteral("Veículo:"), cbVeiculo);
  v->addRow(lbPlaca, lbAnoModelo);
  pnEquipamento = new QWidget(pnVeiculoEquipamento);
  auto* e = new QFormLayout(pnEquipamento);
  cbEquipamento = new ComboLookup(pnEquipamento, QStringLiteral("cbEquipamento"));
  e->addRow(QStringLiteral("Equipamento:"), cbEquipamento);
  ve->addWidget(pnVeiculo);
  ve->addWidget(pnEquipamento);
  auto* transporte = new QHBoxLayout;
  for (const QString& t : {QStringLiteral("Origem:"), QStringLiteral("Destino:"), QStringLiteral("Km:")}) {
    auto* ed = new QLineEdit(pnVeiculoEquipamento);
    ed->setPlaceholderText(t);
    ed->hide();
    ControlesTransporte << ed;
    transporte->addWidget(ed);
  }
  ve->addLayout(transporte);
  pcItens->addWidget(pnVeiculoEquipamento);

  pnItemEntrada = new QWidget(pcItens);
  auto* it = new QHBoxLayout(pnItemEntrada);
  edCodItem = new QLineEdit(pnItemEntrada);
  edDescricaoItem = new QLineEdit(pnItemEntrada);
  edQuantidade = new QLineEdit(pnItemEntrada);
  edValorUnitario = new QLineEdit(pnItemEntrada);
  edDesconto = new QLineEdit(pnItemEntrada);
  edValorTotal = new QLineEdit(pnItemEntrada);
  lbEstoque = new QLabel(pnItemEntrada);
  for (QWidget* w : std::initializer_list<QWidget*>{edCodItem, edDescricaoItem, edQuantidade, edValorUnitario, edDesconto,
                                                    edValorTotal, lbEstoque})
    it->addWidget(w, w == edDescricaoItem ? 3 : 1);
  pcItens->addWidget(pnItemEntrada);
  return pnItens;
}

QWidget* TfrmDAV::montaTotais() {
  auto* gb = new QGroupBox(QStringLiteral("Totais"), this);
  auto* f = new QFormLayout(gb);
  lbServicos = new QLabel(gb);
  lbProdutos = new QLabel(gb);
  lbTotal = new QLabel(gb);
  lbTotalItens = new QLabel(gb);
  lbDesconto = new QLabel(gb);
  lbRestante = new QLabel(gb);
  f->addRow(QStringLiteral("Serviços:"), lbServicos);
  f->addRow(QStringLiteral("Produtos:"), lbProdutos);
  f->addRow(QStringLiteral("Desconto:"), lbDesconto);
  f->addRow(QStringLiteral("Total:"), lbTotal);
  f->addRow(QStringLiteral("Itens:"), lbTotalItens);
  f->addRow(QStringLiteral("Restante:"), lbRestante);
  return gb;
}
