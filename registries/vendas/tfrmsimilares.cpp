#include "registries/vendas/tfrmsimilares.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QTableView>
#include <QVBoxLayout>

#include "core/dados/datasetsdocumento.h"
#include "core/dados/sessao.h"
#include "core/look/imagemclicavel.h"
#include "core/main/tfrmmaster.h"
#include "core/mensagem.h"
#include "core/relatorios/relatorio.h"
#include "core/ui/gradelista.h"
#include "core/ui/modelolinhas.h"

namespace {

using T = ColunaLista::Tipo;

ColunaLista Quantidade(const char* campo, const char* titulo = "") {
  return {QString::fromLatin1(campo), QString::fromUtf8(titulo), T::Decimal, true, 0, 3};
}

const QStringList kColunasDev = {"CHAVE", "DOCUMENTO", "NRE", "UF", "AAMM", "CNPJCPF", "IE", "MODELO", "SERIE", "TIPO"};

int EmpresaLogada() { return SessaoAtual().empresa; }
int LocalEstoque() { return frmMaster ? frmMaster->LocalEstoque : 0; }
int IDUsuario() { return TfrmMaster::IDUsuario; }

}  // namespace

TfrmSimilares::TfrmSimilares(QWidget* pai, DatasetsDocumento* documento)
    : JanelaBase(pai, QStringLiteral("frmSimilares"), QStringLiteral("Similares")),
      documento_(documento ? *documento : DatasetsDoDocumento()) {
  resize(899, 375);
  auto* principal = new QVBoxLayout(this);
  Label1 = new QLabel(this);
  Label1->setObjectName(QStringLiteral("Label1"));
  Label1->setTextFormat(Qt::PlainText);  // the product's name as stored
  principal->addWidget(Label1);

  fdqGrade = new ModeloLinhas({{QStringLiteral("CODIGO"), QString(), T::Inteiro},
                               Quantidade("ESTOQUE"),
                               {QStringLiteral("D_COR"), QStringLiteral("COR")},
                               {QStringLiteral("D_TAMANHO"), QStringLiteral("TAMANHO")},
                               {QStringLiteral("OBSERVACAO"), QStringLiteral("OBSERVAÇÃO")}},
                              this);
  fdqSimilar = new ModeloLinhas({{QStringLiteral("CODIGO"), QString(), T::Inteiro},
                                 {QStringLiteral("CODIGOGERENCIAL"), QStringLiteral("CODIGO GERENCIAL")},
                                 {QStringLiteral("CODIGOBARRAS"), QStringLiteral("CODIGO BARRAS")},
                                 {QStringLiteral("DESCRICAO"), QStringLiteral("DESCRIÇÃO")},
                                 {QStringLiteral("PRECO"), QStringLiteral("PREÇO"), T::Decimal},
                                 Quantidade("ESTOQUE"),
                                 {QStringLiteral("PRECOPRAZO"), QStringLiteral("PREÇO PRAZO"), T::Decimal},
                                 {QStringLiteral("PRECOATACADO"), QStringLiteral("PRECO ATACADO"), T::Decimal},
                                 {QStringLiteral("LOCACAO"), QStringLiteral("LOCAÇÃO")},
                                 {QStringLiteral("MARCA")}},
                                this);
  fdqEstoque = new ModeloLinhas({Quantidade("ESTOQUE"), Quantidade("VENDASDAV", "VENDAS ORÇAMENTO"),
                                 Quantidade("VENDASPRE", "VENDAS PRE-VENDA"), Quantidade("VENDASPEDIDO", "VENDAS PEDIDO"),
                                 Quantidade("VENDASOS", "VENDAS OS"), Quantidade("VENDASSNF", "CLIENTE"),
                                 Quantidade("TOTAL"), {QStringLiteral("CUSTOVENDA"), QString(), T::Decimal},
                                 {QStringLiteral("CUSTOMEDIO"), QString(), T::Decimal}},
                                this);
  QList<ColunaLista> dev;
  for (const QString& c : kColunasDev) dev.append({c});
  cdsNFDev = new ModeloLinhas(dev, this);

  dbgGrade = criaGrade(QStringLiteral("dbgGrade"), fdqGrade);
  dbgSimilarNovo = criaGrade(QStringLiteral("dbgSimilarNovo"), fdqSimilar);
  dbgEstoque = criaGrade(QStringLiteral("dbgEstoque"), fdqEstoque);
  dbgDev = criaGrade(QStringLiteral("dbgDev"), cdsNFDev);
  for (QTableView* g : {dbgGrade, dbgSimilarNovo, dbgEstoque, dbgDev}) principal->addWidget(g, 1);

  auto* rodape = new QHBoxLayout;
  gbSeleciona = new QGroupBox(this);
  gbSeleciona->setObjectName(QStringLiteral("gbSeleciona"));
  auto* sel = new QHBoxLayout(gbSeleciona);
  btnSelecionar = new QPushButton(QStringLiteral("&Selecionar"), gbSeleciona);
  btnSelecionar->setObjectName(QStringLiteral("btnSelecionar"));
  imSelecionar = new ImagemClicavel(gbSeleciona);
  imSelecionar->setObjectName(QStringLiteral("imSelecionar"));
  imSelecionar->setPixmap(style()->standardPixmap(QStyle::SP_DialogApplyButton));
  sel->addWidget(btnSelecionar);
  sel->addWidget(imSelecionar);
  rodape->addWidget(gbSeleciona);
  rodape->addStretch(1);
  btnImprimir = new QPushButton(QStringLiteral("&Relatório"), this);
  btnImprimir->setObjectName(QStringLiteral("btnImprimir"));
  btnImprimir->hide();
  rodape->addWidget(btnImprimir);
  principal->addLayout(rodape);
  conecta();
}

QTableView* TfrmSimilares::criaGrade(const QString& nome, ModeloLinhas* modelo) {
  auto* lista = new ListaOrdenada(modelo);
  lista->setSourceModel(modelo);
  auto* g = new QTableView(this);
  g->setObjectName(nome);
  g->setModel(lista);
  PreparaGradeLista(g);
  g->verticalHeader()->hide();
  g->hide();
  return g;
}

void TfrmSimilares::conecta() {
  for (QTableView* g : {dbgGrade, dbgSimilarNovo, dbgEstoque, dbgDev})
    ConectaGuardado(g, &QTableView::doubleClicked, this, [this] { Seleciona(); });
  ConectaGuardado(btnSelecionar, &QPushButton::clicked, this, [this] { Seleciona(); });
  ConectaGuardado(imSelecionar, &ImagemClicavel::clicked, this, [this] { Seleciona(); });
  ConectaGuardado(btnImprimir, &QPushButton::clicked, this, [this] { btnImprimirClick(); });
  DefineTecla(Qt::Key_Escape, [this] { close(); });
  // Enter in a list selects; on a button it presses the button.
  const auto enter = [this] {
    if (auto* b = qobject_cast<QAbstractButton*>(focusWidget()))
      b->click();
    else
      Seleciona();
  };
  DefineTecla(Qt::Key_Return, enter);
  DefineTecla(Qt::Key_Enter, enter);
}

QTableView* TfrmSimilares::gradeDoModo() const {
  switch (TipoTela) {
    case trSimilarConsulta: return dbgSimilarNovo;
    case trChaveExp: return dbgDev;
    case trEstoque: return dbgEstoque;
    default: return dbgGrade;
  }
}

int TfrmSimilares::linhaAtual() const {
  const QTableView* g = gradeDoModo();
  const auto* lista = static_cast<const ListaOrdenada*>(g->model());
  if (lista->rowCount() == 0) return -1;
  const QModelIndex i = g->currentIndex();
  return lista->linhaFonte(i.isValid() ? i.row() : 0);
}

bool TfrmSimilares::AbreTela(int codigo, const QString& nome) {
  for (QTableView* g : {dbgGrade, dbgSimilarNovo, dbgEstoque, dbgDev}) g->hide();
  Database& db = SessaoAtual().db();
  try {
    switch (TipoTela) {
      case trSimilarConsulta:
        setWindowTitle(QStringLiteral("SIMILARES"));
        fdqSimilar->DefineLinhas(ListaSimilares(db, codigo, EmpresaLogada()));
        break;
      case trChaveExp:
        setWindowTitle(QStringLiteral("NFE"));
        cdsNFDev->DefineLinhas(documento_.cdsNFDev.Linhas(kColunasDev));
        break;
      case trEstoque:
        gbSeleciona->hide();
        setWindowTitle(QStringLiteral("ESTOQUE"));
        btnImprimir->show();
        try {
          fdqEstoque->DefineLinhas(ListaEstoque(db, codigo, EmpresaLogada(), LocalEstoque(), Estoque));
        } catch (const std::exception& e) {
          MostraFalha(e, TextoErro{QStringLiteral("Não foi possível Enviar a solicitação!")});
          return false;
        }
        break;
      default:
        setWindowTitle(QStringLiteral("GRADE DE PRODUTOS"));
        fdqGrade->DefineLinhas(ListaGrade(db, codigo, EmpresaLogada()));
    }
  } catch (const std::exception&) {
    return false;  // the caller says the list could not be read
  }
  QTableView* g = gradeDoModo();
  g->show();
  if (g->model()->rowCount() > 0) g->selectRow(0);
  codigo_ = codigo;
  Label1->setText(QStringLiteral("Produto Cod: %1 - %2").arg(codigo).arg(nome));
  return true;
}

void TfrmSimilares::aoMostrar() {
  QTableView* g = gradeDoModo();
  AjustaLargurasAoConteudo(g, static_cast<ModeloLinhas*>(static_cast<ListaOrdenada*>(g->model())->sourceModel())->colunas());
  g->setFocus();
}

void TfrmSimilares::Seleciona() {
  const int linha = linhaAtual();
  switch (TipoTela) {
    case trNF:
      if (linha >= 0) {
        if (Destino.produto) Destino.produto(fdqGrade->linha(linha).toInt(QStringLiteral("CODIGO")));
      } else if (Destino.semProduto) {
        Destino.semProduto();
      }
      break;
    case trGradeConsulta:
    case trPAF:
    case trrDAV:
      if (linha >= 0 && Destino.produto) Destino.produto(fdqGrade->linha(linha).toInt(QStringLiteral("CODIGO")));
      break;
    case trSimilarConsulta:
      if (linha >= 0 && Destino.produto) Destino.produto(fdqSimilar->linha(linha).toInt(QStringLiteral("CODIGO")));
      break;
    case trChaveExp:
      if (linha >= 0) {
        if (Registro* item = documento_.cdsProdutosNF.Atual()) {
          const Row& ref = cdsNFDev->linha(linha);
          item->define(QStringLiteral("CHAVEEXPORTA"), ref.str(QStringLiteral("CHAVE")));
          item->define(QStringLiteral("NRE"), ref.str(QStringLiteral("NRE")));
        }
      }
      break;
    case trEstoque: break;
  }
  close();
}

void TfrmSimilares::btnImprimirClick() {
  if (fdqEstoque->rowCount() == 0 || imprimindo_) return;
  imprimindo_ = true;
  GeraRelatorio(codigo_);
  imprimindo_ = false;
}

void TfrmSimilares::GeraRelatorio(int codigo) {
  Guarda([&] { MostraRelatorio(PedidoEstoqueProdutos(EmpresaLogada(), codigo, IDUsuario())); }, TextoErro::Relatorio());
}
