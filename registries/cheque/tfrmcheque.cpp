#include "registries/cheque/tfrmcheque.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QStackedWidget>
#include <QTableView>
#include <QToolButton>

#include "core/dados/datamodules.h"
#include "core/dados/sessao.h"
#include "core/dados/utils/apppaths.h"
#include "core/dialogobusca/tfrmbuscas.h"
#include "core/main/tfrmmaster.h"
#include "core/relatorios/relatorio.h"
#include "core/ui/campodata.h"
#include "core/ui/combolookup.h"

DescricaoCadastro TfrmCheque::Descricao(TCheque tipo) {
  using T = ColunaLista::Tipo;
  DescricaoCadastro d;
  d.nomeFormulario = QStringLiteral("frmCheque");
  d.titulo = tipo == TCheque::tpcTerceiro ? QStringLiteral("Cadastro de Cheque de terceiros")
                                          : QStringLiteral("Cadastro e impressão de Cheques próprio");
  d.tabela = QStringLiteral("CHEQUE");
  d.colunas = {{QStringLiteral("DATAEMISSAO"), QStringLiteral("DATA EMISSÃO"), T::Data},
               {QStringLiteral("DATAVENCIMENTO"), QStringLiteral("DATA VENCIMENTO"), T::Data},
               {QStringLiteral("DATABAIXA"), QStringLiteral("DATA BAIXA"), T::Data},
               {QStringLiteral("NUMEROCHEQUE"), QStringLiteral("NUMERO CHEQUE"), T::Inteiro},
               {QStringLiteral("DOCUMENTO"), QString(), T::Inteiro},
               {QStringLiteral("NOMINAL")},
               {QStringLiteral("VALOR"), QString(), T::Decimal}};
  d.numeroCadastro = 9;
  d.aliasRelatorio = QStringLiteral("CHEQUE");
  d.modeloLista = QStringLiteral("cheque_listagem");
  d.colunasExtras = ColunasCheque();
  d.textoErro = QStringLiteral("Não foi possível inviar a solicitação!");
  return d;
}

TfrmCheque::TfrmCheque(TCheque tipo, QWidget* parent)
    : TfrmCadastroBase(Descricao(tipo), parent),
      TipoCheque(tipo),
      ProgramaAuxiliar(NomeProgramaIgual(QStringLiteral("RumaqAuxiliar.exe"))) {
  MontaFiltros();
  MontaCheque();
  BitBtn2 = AdicionaBotaoLista(QStringLiteral("BitBtn2"), QStringLiteral("&Reimprimir"), Direito::Nenhum,
                               [this] { Reimprime(); });
  const bool proprio = tipo == TCheque::tpcProprio;
  gbBanco->setVisible(proprio);
  dbedBanco->setVisible(!proprio);
  if (!proprio) {
    // A received cheque: the customer, the bank as written on it, no history.
    lbNominal->setText(QStringLiteral("Cliente"));
    QWidget* historico = campo(QStringLiteral("HISTORICO"))->controle();
    historico->hide();
    if (auto* f = historico->parentWidget()->findChild<QLabel*>(QStringLiteral("dbmmHistorico_rotulo"))) f->hide();
  }
  Liga();
}

void TfrmCheque::Liga() {
  const TextoErro erro = ErroJanela();
  for (CampoData* d : {dtDataI, dtDataF}) ConectaGuardado(d, &CampoData::dateChanged, this, [this] { Pesquisa(); }, erro);
  ConectaGuardado(edCodPessoa, &QLineEdit::textChanged, this, [this] { BuscaPessoa(); }, erro);
  ConectaGuardado(edOperacao, &QLineEdit::textChanged, this, [this] { BuscaOperacao(); }, erro);
  ConectaGuardado(Edit1, &QLineEdit::textChanged, this, [this] { BuscaConta(); }, erro);
  ConectaGuardado(btnPessoa, &QToolButton::clicked, this, [this] { AbreBuscaPessoa(); }, erro);
  ConectaGuardado(BitBtn1, &QToolButton::clicked, this, [this] { AbreBuscaCidade(); }, erro);
  ConectaGuardado(btnOperacao, &QToolButton::clicked, this, [this] { AbreBuscaOperacao(); }, erro);
  ConectaGuardado(btnConta, &QToolButton::clicked, this, [this] { AbreBuscaConta(); }, erro);
  ConectaGuardado(BitBtn3, &QToolButton::clicked, this, [this] { LancaItem(); }, erro);
  ConectaGuardado(BitBtn4, &QToolButton::clicked, this, [this] { RemoveLancamento(); }, erro);
  ConectaGuardado(btnAddProduto, &QToolButton::clicked, this, [this] { AdicionaItem(); }, erro);
  ConectaGuardado(itens_, &ListaFilha::removida, this, [this] { edConta->setFocus(); }, erro);
}

namespace {
PedidoBusca Pedido(TTipoBusca tipo, TTipoRetorno retorno, int id = 0, const QString& texto = QString()) {
  PedidoBusca p;
  p.tipo = tipo;
  p.retorno = retorno;
  p.id = id;
  p.texto = texto;
  return p;
}
}  // namespace

int TfrmCheque::Empresa() const { return SessaoAtual().empresa; }

SplitCheque TfrmCheque::Split() const { return SplitDaConfiguracao(configCentroCusto_, configChequeProprio_); }

Money TfrmCheque::ValorTotal() const { return TotalGerencial(gerencial_->linhas()); }

Money TfrmCheque::ValorCheque() const {
  const QVariant v = campo(QStringLiteral("VALOR"))->Valor();
  return v.isNull() ? Money() : v.value<Money>();
}

// ---- List

void TfrmCheque::AoAbrirTela() {
  IDCodigo = 0;
  {
    const QSignalBlocker a(dtDataI), b(dtDataF);
    dtDataI->setDate(QDate::currentDate().addDays(-30));
    dtDataF->setDate(QDate::currentDate());
  }
  edOperacao->setText(QStringLiteral("0"));
  edCodPessoa->clear();
  edPessoa->clear();
  // This program's own variant types the payee and the place.
  for (QWidget* w : {static_cast<QWidget*>(edCodPessoa), static_cast<QWidget*>(btnPessoa),
                     static_cast<QWidget*>(edCodCidade), static_cast<QWidget*>(BitBtn1)})
    w->setVisible(!ProgramaAuxiliar);
  if (dmDataSets) {
    dmDataSets->AbreConfig(Empresa());
    configCentroCusto_ = dmDataSets->ConfigInt(QStringLiteral("G_USACENTRODECUSTO"));
    configChequeProprio_ = dmDataSets->ConfigInt(QStringLiteral("PCG_CHEQUEPROPRIO"));
  }
  pnSplit->setCurrentWidget(Split() == SplitCheque::Gerencial ? Panel1 : pnDespesas);
  TdmConsultas proprias;
  TdmConsultas& consultas = dmConsultas ? *dmConsultas : proprias;
  consultas.BuscaBanco(Empresa());
  gbBanco->carrega(consultas.fdqBanco(), QStringLiteral("CODIGO"), QStringLiteral("DESCRICAO"));
}

ConsultaSql TfrmCheque::MontaPesquisa(const QString& texto) const {
  const ConsultaCheques c = ConsultaListaCheques(texto, Empresa(), TipoCheque, dtDataI->date(), dtDataF->date());
  return {c.sql, c.params};
}

void TfrmCheque::AjustaDireitos(DireitosCadastro& direitos) const {
  if (TipoCheque == TCheque::tpcTerceiro) direitos.detalhes = false;
}

// ---- Record

void TfrmCheque::LimpaEntradas() {
  for (QLineEdit* e : {Edit1, edContaDescricao, Edit2, edConta, edHistorico}) e->clear();
  for (QLineEdit* e : {edValor, edDebito, edCredito}) e->setText(QStringLiteral("0,00"));
  dblcVariavel->carrega(ListaAcumuladores(db()), QStringLiteral("ID"), QStringLiteral("ACUMULADOR"));
  dblcVariavel->defineChave(0);
}

void TfrmCheque::AposNovo() {
  nomeEmpresa_ = RazaoSocialEmpresa(db(), Empresa());
  campo(QStringLiteral("DATAEMISSAO"))->Mostra(QDate::currentDate());
  campo(QStringLiteral("DATAVENCIMENTO"))->Mostra(QDate::currentDate());
  edCodPessoa->clear();
  edPessoa->clear();
  dbedBanco->clear();
  edOperacao->setText(QStringLiteral("0"));
  LimpaEntradas();
  gerencial_->Limpa();
  itens_->Limpa();
}

void TfrmCheque::AposCarregar() {
  const RegistroEditor& ed = editor();
  const QVariant id = ed.chave();
  LimpaEntradas();
  const auto movimento = MovimentoDoCheque(db(), id);
  edOperacao->setText(QString::number(movimento ? movimento->toInt(QStringLiteral("OPERACAO")) : 0));
  const QVariant banco = movimento ? movimento->value(QStringLiteral("BANCO")) : ed.valor(QStringLiteral("IDBANCO"));
  gbBanco->defineChave(banco.isNull() ? -1 : banco.toInt());
  dbedBanco->setText(ed.valor(QStringLiteral("BANCO")).toString());
  edCidade->setText(ed.valor(QStringLiteral("CIDADE")).toString());
  const int cidade = ed.valor(QStringLiteral("IDCIDADE")).toInt();
  edCodCidade->setText(cidade > 0 ? QString::number(cidade) : QString());
  // The payee as written, or the person's name as the registry has it now.
  edPessoa->setText(ed.valor(QStringLiteral("NOMINAL")).toString());
  const int pessoa = ed.valor(QStringLiteral("IDPESSOA")).toInt();
  {
    const QSignalBlocker b(edCodPessoa);
    edCodPessoa->setText(pessoa > 0 ? QString::number(pessoa) : QString());
  }
  if (pessoa > 0)
    if (const auto p = PessoaPorCodigo(db(), pessoa)) edPessoa->setText(p->str(QStringLiteral("NOME")));
  if (movimento)
    gerencial_->Carrega(db(), movimento->value(QStringLiteral("CODIGO")));
  else
    gerencial_->Limpa();
  itens_->Carrega(db(), id);
}

// The checks run in their order; the first three and the total check are
// all shown, the later ones only once those passed.
bool TfrmCheque::ValidaPassos() {
  bool recusado = false;
  CampoCadastro* numero = campo(QStringLiteral("NUMEROCHEQUE"));
  CampoCadastro* documento = campo(QStringLiteral("DOCUMENTO"));
  if (numero->Vazio()) {
    Recusa(numero, QStringLiteral("Informe numero do cheque!"), ERR_OTHER);
    recusado = true;
  }
  if (ProgramaAuxiliar) {
    if (documento->Vazio()) documento->Mostra(0);
  } else if (documento->Vazio() && !recusado) {
    Recusa(documento, QStringLiteral("Informe numero do documento!"), ERR_OTHER);
    recusado = true;
  }
  if (!recusado && ValorCheque() <= Money()) {
    Recusa(campo(QStringLiteral("VALOR")), QStringLiteral("Informe valor do cheque!"), ERR_OTHER);
    recusado = true;
  }
  if (edOperacaoDescricao->text().isEmpty()) edOperacao->setText(QStringLiteral("0"));
  if (!TotalConfere(ValorCheque(), Split(), gerencial_->linhas(), itens_->linhas())) {
    Recusa(nullptr, QStringLiteral("O valor dos lançamentos não conferem com o total!"), ERR_OTHER);
    recusado = true;
  }
  if (recusado) return false;
  for (const auto& c : campos())
    if (!ValidaCampo(c.get())) return false;
  const bool proprio = TipoCheque == TCheque::tpcProprio;
  if (proprio ? gbBanco->texto().isEmpty() : dbedBanco->text().isEmpty()) {
    Mensagem(ERR_OTHER, QStringLiteral("Informe banco!"));
    (proprio ? static_cast<QWidget*>(gbBanco) : dbedBanco)->setFocus();
    ValidaCampos = false;
    return false;
  }
  return true;
}

void TfrmCheque::AntesDeGravar(RegistroEditor& ed) {
  const auto texto = [](const QLineEdit* e) { return e->text().isEmpty() ? QVariant() : QVariant(e->text()); };
  ed.defineValor(QStringLiteral("DATALANCAMENTO"), QDate::currentDate());
  if (ed.estado() == RegistroEditor::Estado::Inserindo) {
    ed.defineValor(QStringLiteral("BAIXADO"), 0);
    ed.defineValor(QStringLiteral("EMPRESA"), nomeEmpresa_.isEmpty() ? QVariant() : QVariant(nomeEmpresa_));
  }
  ed.defineValor(QStringLiteral("NOMINAL"), texto(edPessoa));
  ed.defineValor(QStringLiteral("IDPESSOA"), CodigoDigitado(edCodPessoa->text(), 0));
  ed.defineValor(QStringLiteral("CIDADE"), texto(edCidade));
  ed.defineValor(QStringLiteral("IDCIDADE"), CodigoDigitado(edCodCidade->text(), 0));
  ed.defineValor(QStringLiteral("IDDUPLICATA"), IDCodigo);
  ed.defineValor(QStringLiteral("IDEMPRESA"), Empresa());
  ed.defineValor(QStringLiteral("TIPO"), LetraCheque(TipoCheque));
  if (TipoCheque == TCheque::tpcProprio) {
    ed.defineValor(QStringLiteral("IDBANCO"), gbBanco->chave());
    ed.defineValor(QStringLiteral("BANCO"), gbBanco->texto());
  } else {
    gbBanco->defineChave(-1);
    ed.defineValor(QStringLiteral("BANCO"), texto(dbedBanco));
  }
}

void TfrmCheque::ComplementoGravacao(Database& db, const QVariant& chave) {
  GravacaoCheque g;
  g.operacao = CodigoDigitado(edOperacao->text(), 0);
  g.banco = qMax(0, gbBanco->chave());
  g.empresa = Empresa();
  g.caixa = frmMaster ? frmMaster->IDCaixa : 0;
  g.agora = QDateTime::currentDateTime();
  g.gerencialLidas = gerencial_->lidas();
  g.gerencial = gerencial_->linhas();
  g.itensLidos = itens_->lidas();
  g.itens = itens_->linhas();
  GravaComplementoCheque(db, chave, g);
}

void TfrmCheque::ComplementoExclusao(Database& db, const QVariant& chave) { ApagaComplementoCheque(db, chave); }

// An own cheque is printed as soon as it is saved: the one just saved, by its key.
void TfrmCheque::AposGravar(const QVariant& chave, bool /*inserido*/) {
  gravado_ = true;
  gerencial_->Gravou();
  itens_->Gravou();
  if (TipoCheque != TCheque::tpcProprio) return;
  Guarda([&] { MostraRelatorio(PedidoCheque(db(), QStringLiteral("cheque"), chave, Empresa())); },
         TextoErro::Relatorio());
}

// ---- Reports

void TfrmCheque::ImprimeDetalhes(const QVariant& chave) {
  MostraRelatorio(PedidoCheque(db(), QStringLiteral("detalhe_cheque"), chave, Empresa()));
}

void TfrmCheque::Reimprime() {
  const QVariant id = IdSelecionado();
  if (id.isNull()) return;
  Guarda([&] { MostraRelatorio(PedidoCheque(db(), QStringLiteral("cheque"), id, Empresa())); },
         TextoErro::Relatorio());
}

// ---- Split lines

void TfrmCheque::LancaItem() {
  const Money valor = ValorDigitado(edValor->text());
  if (const auto recusa = ValidaLancamento(ValorCheque(), ValorTotal(), valor, !edContaDescricao->text().isEmpty())) {
    Mensagem(ERR_OTHER, recusa->texto);
    (recusa->campo == RecusaLancamento::Campo::Valor ? edValor : Edit1)->setFocus();
    return;
  }
  gerencial_->Adiciona(LinhaGerencial(Edit1->text(), valor, qMax(0, dblcVariavel->chave()), Edit2->text()).valores());
  for (QLineEdit* e : {Edit1, edContaDescricao, Edit2}) e->clear();
  edValor->setText(QStringLiteral("0,00"));
  Edit1->setFocus();
}

void TfrmCheque::RemoveLancamento() {
  const QModelIndex i = gerencial_->grade()->currentIndex();
  if (gerencial_->linhas().isEmpty()) return;
  const Row linha = gerencial_->linhas().at(i.isValid() ? i.row() : gerencial_->linhas().size() - 1);
  Edit1->setText(linha.str(QStringLiteral("IDPLANOG")));
  edValor->setText(linha.money(QStringLiteral("VALOR")).toBr(2, false));
  Edit2->setText(linha.str(QStringLiteral("DESCRICAO")));
  gerencial_->RemoveAtual();
  Edit1->setFocus();
}

void TfrmCheque::AdicionaItem() {
  const Money debito = ValorDigitado(edDebito->text());
  const Money credito = ValorDigitado(edCredito->text());
  if (!AceitaItem(edHistorico->text(), debito, credito)) return;
  itens_->Adiciona(LinhaItem(edConta->text(), edHistorico->text(), debito, credito).valores());
  edConta->clear();
  edHistorico->clear();
  edDebito->setText(QStringLiteral("0,00"));
  edCredito->setText(QStringLiteral("0,00"));
  edConta->setFocus();
}

// ---- Codes and searches

void TfrmCheque::BuscaPessoa() {
  if (edCodPessoa->text().isEmpty()) return;
  const auto p = PessoaPorCodigo(db(), CodigoDigitado(edCodPessoa->text(), 0));
  edPessoa->setText(p ? p->str(QStringLiteral("NOME")) : QString());
}

void TfrmCheque::BuscaOperacao() {
  edOperacaoDescricao->setText(DescricaoOperacaoAtiva(db(), CodigoDigitado(edOperacao->text(), -1)));
}

void TfrmCheque::BuscaConta() { edContaDescricao->setText(DescricaoContaAnalitica(db(), Edit1->text())); }

void TfrmCheque::AbreBuscaPessoa() {
  const TTipoBusca tipo = TipoCheque == TCheque::tpcProprio ? TTipoBusca::tbFornecedor : TTipoBusca::tPessoas;
  AbreBusca(this, Pedido(tipo, TTipoRetorno::trCadCheque), *this);
}

void TfrmCheque::AbreBuscaCidade() {
  AbreBusca(this, Pedido(TTipoBusca::tCidades, TTipoRetorno::trCadCheque), *this);
}

void TfrmCheque::AbreBuscaOperacao() {
  AbreBusca(this, Pedido(TTipoBusca::tOperacao, TTipoRetorno::trCadCheque), *this);
}

// The accounts of the operation named, when it has accounts of its own; else
// every account, starting from the description shown.
void TfrmCheque::AbreBuscaConta() {
  const int operacao = CodigoDigitado(edOperacao->text(), 0);
  if (OperacaoTemContas(db(), operacao))
    AbreBusca(this, Pedido(TTipoBusca::tContaGerencialEsp, TTipoRetorno::trLancaCheque, operacao), *this);
  else
    AbreBusca(this, Pedido(TTipoBusca::tContaGerencial, TTipoRetorno::trLancaCheque, 0, edContaDescricao->text()),
              *this);
}

void TfrmCheque::RecebeBusca(const EscolhaFeita& escolha) {
  if (!EmCadastro() || editor().estado() == RegistroEditor::Estado::Fechado)
    throw RecusaBusca(QStringLiteral("Nenhum cheque está sendo incluído ou alterado."));
  const QString codigo = escolha.textos.value(0), nome = escolha.textos.value(1);
  if (escolha.retorno == TTipoRetorno::trLancaCheque) {
    Edit1->setText(codigo);
    edContaDescricao->setText(nome);
    edValor->setFocus();
    return;
  }
  switch (escolha.tipo) {
    case TTipoBusca::tCidades:
      edCodCidade->setText(codigo);
      edCidade->setText(nome);
      (gbBanco->isVisible() ? static_cast<QWidget*>(gbBanco) : dbedBanco)->setFocus();
      break;
    case TTipoBusca::tOperacao:
      edOperacao->setText(codigo);
      edOperacaoDescricao->setText(nome);
      break;
    default:  // the payee
      edCodPessoa->setText(codigo);
      edPessoa->setText(nome);
      (edCodCidade->isVisibleTo(this) ? edCodCidade : edCidade)->setFocus();
      break;
  }
}

bool TfrmCheque::eventFilter(QObject* o, QEvent* e) {
  if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->modifiers() == Qt::NoModifier) {
    const int tecla = static_cast<QKeyEvent*>(e)->key();
    std::function<void()> busca;
    TextoErro erro = ErroJanela();
    if (tecla == Qt::Key_F2 && (o == edCodPessoa || o == edPessoa)) {
      busca = [this] { AbreBuscaPessoa(); };
      erro = TextoErro::Relatorio();
    } else if (tecla == Qt::Key_F3 && o == edOperacao) {
      busca = [this] { AbreBuscaOperacao(); };
    } else if (tecla == Qt::Key_F3 && o == Edit1) {
      busca = [this] { AbreBuscaConta(); };
    }
    if (busca) {
      Guarda(busca, erro);
      return true;
    }
  }
  return TfrmCadastroBase::eventFilter(o, e);
}
