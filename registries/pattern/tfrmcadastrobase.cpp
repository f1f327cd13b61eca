#include "registries/pattern/tfrmcadastrobase.h"

#include <QApplication>
#include <QCursor>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QStackedWidget>
#include <QStyle>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/dmconnection.h"
#include "core/mensagem.h"
#include "core/reports/relatorio.h"
#include "core/look/maiusculas.h"
#include "registries/pattern/visualcadastro.h"

namespace {
const QString kErroGeral = QStringLiteral("Não foi possível enviar a solicitação!");
const QString kErroRelatorio = QStringLiteral("Ocorreu um erro!");

// The detail of a failure: what the database or the rule said.
QString Detalhe(const std::exception* e) {
  if (!e) return QString();
  if (const auto* r = dynamic_cast<const RegistroRecusado*>(e)) return r->mensagem();
  if (const auto* d = dynamic_cast<const DbError*>(e)) {
    if (d->textoDriver().contains(QLatin1String("FOREIGN KEY"), Qt::CaseInsensitive))
      return QStringLiteral("O registro é usado por outros cadastros ou lançamentos.");
    return d->textoDriver().isEmpty() ? d->mensagem() : d->mensagem() + QLatin1Char('\n') + d->textoDriver();
  }
  return QString::fromUtf8(e->what());
}

QWidget* PainelBranco(QWidget* pai, const QString& nome) {
  auto* p = new QWidget(pai);
  p->setObjectName(nome);
  p->setAutoFillBackground(true);
  QPalette pal = p->palette();
  pal.setColor(QPalette::Window, Qt::white);
  p->setPalette(pal);
  return p;
}
}  // namespace

TfrmCadastroBase::TfrmCadastroBase(DescricaoCadastro descricao, QWidget* parent)
    : QDialog(parent), d_(std::move(descricao)) {
  setObjectName(d_.nomeFormulario);
  setWindowTitle(d_.titulo);
  setWindowState(Qt::WindowMaximized);
  setModal(true);

  pilha_ = new QStackedWidget(this);
  auto* l = new QVBoxLayout(this);
  l->setContentsMargins(0, 0, 0, 0);
  l->addWidget(pilha_);
  MontaPaginaLista();
  MontaPaginaCadastro();
  pilha_->setCurrentWidget(pnConsulta);

  tmPesquisa_ = new QTimer(this);
  tmPesquisa_->setObjectName(QStringLiteral("tmPesquisa"));
  tmPesquisa_->setSingleShot(true);
  tmPesquisa_->setInterval(d_.atrasoPesquisa);
  connect(tmPesquisa_, &QTimer::timeout, this, &TfrmCadastroBase::Pesquisa);
  connect(edPesquisa, &QLineEdit::textChanged, this, [this] {
    if (d_.atrasoPesquisa > 0)
      tmPesquisa_->start();
    else
      Pesquisa();
  });
}

TfrmCadastroBase::~TfrmCadastroBase() = default;

QToolButton* TfrmCadastroBase::CriaBotao(QWidget* pai, const QString& nome, const QString& texto, int icone) {
  auto* b = new QToolButton(pai);
  b->setObjectName(nome);
  b->setText(texto);
  b->setIcon(style()->standardIcon(QStyle::StandardPixmap(icone)));
  b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
  b->setMinimumWidth(90);
  QFont f = b->font();
  f.setBold(true);
  b->setFont(f);
  return b;
}

void TfrmCadastroBase::MontaPaginaLista() {
  pnConsulta = PainelBranco(pilha_, QStringLiteral("pnConsulta"));
  auto* lc = new QVBoxLayout(pnConsulta);

  auto* pnSuperio = PainelBranco(pnConsulta, QStringLiteral("pnSuperio"));
  auto* ls = new QHBoxLayout(pnSuperio);
  auto* rotulo = new QLabel(QStringLiteral("Digite a Pesquisa:"), pnSuperio);
  rotulo->setObjectName(QStringLiteral("Label13"));
  QFont negrito = rotulo->font();
  negrito.setBold(true);
  rotulo->setFont(negrito);
  edPesquisa = new QLineEdit(pnSuperio);
  edPesquisa->setObjectName(QStringLiteral("edPesquisa"));
  ForcaMaiusculas(edPesquisa);
  btnIncluir = CriaBotao(pnSuperio, QStringLiteral("btnIncluir"), QStringLiteral("&Incluir [F4]"), QStyle::SP_FileIcon);
  btnAlterar = CriaBotao(pnSuperio, QStringLiteral("btnAlterar"), QStringLiteral("&Alterar [F5]"),
                         QStyle::SP_FileDialogContentsView);
  ls->addWidget(rotulo);
  ls->addWidget(edPesquisa, 1);
  ls->addWidget(btnIncluir);
  ls->addWidget(btnAlterar);

  dbgConsulta = new QTableView(pnConsulta);
  dbgConsulta->setObjectName(QStringLiteral("dbgConsulta"));
  modelo_ = new ModeloLista(d_.colunas, this);
  lista_ = new ListaOrdenada(this);
  lista_->setSourceModel(modelo_);
  dbgConsulta->setModel(lista_);
  dbgConsulta->setSelectionBehavior(QAbstractItemView::SelectRows);
  dbgConsulta->setSelectionMode(QAbstractItemView::SingleSelection);
  dbgConsulta->setEditTriggers(QAbstractItemView::NoEditTriggers);
  dbgConsulta->setShowGrid(true);
  dbgConsulta->setSortingEnabled(false);
  dbgConsulta->horizontalHeader()->setSectionsClickable(true);
  dbgConsulta->horizontalHeader()->setHighlightSections(true);
  dbgConsulta->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
  dbgConsulta->horizontalHeader()->setSortIndicatorShown(false);
  dbgConsulta->setWordWrap(false);
  dbgConsulta->verticalHeader()->setDefaultSectionSize(dbgConsulta->fontMetrics().height() + 8);
  for (int i = 0; i < d_.colunas.size(); ++i) {
    const ColunaLista& c = d_.colunas[i];
    dbgConsulta->setColumnWidth(i, c.largura > 0 ? c.largura : c.tipo == ColunaLista::Tipo::Texto ? 260 : 90);
    dbgConsulta->setColumnHidden(i, !c.visivel);
  }
  connect(dbgConsulta->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int coluna) {
    try {
      lista_->Ordena(coluna);
      dbgConsulta->horizontalHeader()->setSortIndicatorShown(true);
      dbgConsulta->horizontalHeader()->setSortIndicator(coluna, Qt::AscendingOrder);
    } catch (const std::exception& e) {
      MostraErro(kErroGeral, &e);
    }
  });
  connect(dbgConsulta, &QTableView::doubleClicked, this, [this] {
    if (!Permite(direitos_, Direito::Alterar)) return;
    Avanca();
    Altera();
  });

  pnInferior_ = PainelBranco(pnConsulta, QStringLiteral("pnInferior"));
  auto* li = new QHBoxLayout(pnInferior_);
  btnImprimir = CriaBotao(pnInferior_, QStringLiteral("btnImprimir"), QStringLiteral("&Listagens"),
                          QStyle::SP_FileDialogDetailedView);
  btnDelete = CriaBotao(pnInferior_, QStringLiteral("btnDelete"), QStringLiteral("&Apagar [F7]"), QStyle::SP_TrashIcon);
  btnInformacao = CriaBotao(pnInferior_, QStringLiteral("btnInformacao"), QStringLiteral("&Detalhes [F8]"),
                            QStyle::SP_MessageBoxInformation);
  li->addWidget(btnImprimir);
  li->addWidget(btnDelete);
  li->addWidget(btnInformacao);
  li->addStretch(1);

  lc->addWidget(pnSuperio);
  lc->addWidget(dbgConsulta, 1);
  lc->addWidget(pnInferior_);
  pilha_->addWidget(pnConsulta);

  pmRel = new QMenu(btnImprimir);
  pmRel->setObjectName(QStringLiteral("pmRel"));
  btnImprimir->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(btnImprimir, &QWidget::customContextMenuRequested, this, [this] {
    if (relatoriosMenu_ > 1) pmRel->popup(QCursor::pos());
  });

  // Buttons start hidden: only ConfigUser shows what the rights allow.
  botoesDireito_ = {{btnIncluir, Direito::Incluir},
                    {btnAlterar, Direito::Alterar},
                    {btnDelete, Direito::Deletar},
                    {btnImprimir, Direito::Relatorio},
                    {btnInformacao, Direito::Detalhes}};
  AtualizaBotoes();

  connect(btnIncluir, &QToolButton::clicked, this, [this] {
    if (!Permite(direitos_, Direito::Incluir)) return;
    Avanca();
    Novo();
  });
  connect(btnAlterar, &QToolButton::clicked, this, [this] {
    if (!Permite(direitos_, Direito::Alterar)) return;
    Avanca();
    Altera();
  });
  connect(btnDelete, &QToolButton::clicked, this, [this] {
    Deleta();
    Pesquisa();
  });
  connect(btnImprimir, &QToolButton::clicked, this, &TfrmCadastroBase::ImprimirClick);
  connect(btnInformacao, &QToolButton::clicked, this, &TfrmCadastroBase::Detalhes);
}

void TfrmCadastroBase::MontaPaginaCadastro() {
  pnCadastro = PainelBranco(pilha_, QStringLiteral("pnCadastro"));
  auto* lc = new QVBoxLayout(pnCadastro);
  pcCadastro = new QTabWidget(pnCadastro);
  pcCadastro->setObjectName(QStringLiteral("pcCadastro"));
  pcCadastro->setDocumentMode(true);
  lc->addWidget(pcCadastro, 1);

  auto* pnInferiorCons = PainelBranco(pnCadastro, QStringLiteral("pnInferior_cons"));
  auto* li = new QHBoxLayout(pnInferiorCons);
  imGravar = CriaBotao(pnInferiorCons, QStringLiteral("imGravar"), QStringLiteral("&Gravar"), QStyle::SP_DialogSaveButton);
  imCancela = CriaBotao(pnInferiorCons, QStringLiteral("imCancela"), QStringLiteral("&Cancela"),
                        QStyle::SP_DialogCancelButton);
  li->addWidget(imGravar);
  li->addWidget(imCancela);
  li->addStretch(1);
  lc->addWidget(pnInferiorCons);
  pilha_->addWidget(pnCadastro);

  AdicionaPagina(QStringLiteral("tsBasicos"), QStringLiteral("  &Dados Básicos  "));
  tsBasicos = paginas_.first();

  connect(imGravar, &QToolButton::clicked, this, &TfrmCadastroBase::GravarClick);
  connect(imCancela, &QToolButton::clicked, this, &TfrmCadastroBase::AbreTela);
}

int TfrmCadastroBase::AdicionaPagina(const QString& nomeControle, const QString& titulo) {
  auto* pagina = new QWidget(pcCadastro);
  pagina->setObjectName(nomeControle);
  auto* l = new QVBoxLayout(pagina);
  auto* grupo = new QGroupBox(pagina);
  grupo->setObjectName(paginas_.isEmpty() ? QStringLiteral("gbCadPalco") : nomeControle + QStringLiteral("_grupo"));
  new QFormLayout(grupo);
  l->addWidget(grupo);
  l->addStretch(1);
  paginas_.append(pagina);
  pcCadastro->addTab(pagina, titulo);
  return int(paginas_.size()) - 1;
}

QWidget* TfrmCadastroBase::pagina(int indice) const { return paginas_.value(indice); }

CampoCadastro* TfrmCadastroBase::AdicionaCampo(std::unique_ptr<CampoCadastro> campo, int pagina) {
  auto* grupo = paginas_.at(pagina)->findChild<QGroupBox*>(QString(), Qt::FindDirectChildrenOnly);
  auto* form = static_cast<QFormLayout*>(grupo->layout());
  QWidget* controle = campo->CriaControle(grupo);
  if (campo->RotuloProprio()) {
    form->addRow(controle);
  } else {
    auto* rotulo = new QLabel(campo->rotulo(), grupo);
    rotulo->setBuddy(controle);
    if (campo->obrigatorio()) {
      QPalette pal = rotulo->palette();
      pal.setColor(QPalette::WindowText, Qt::red);
      rotulo->setPalette(pal);
    }
    form->addRow(rotulo, controle);
  }
  campos_.push_back(std::move(campo));
  paginaCampo_.push_back(pagina);
  editor_.reset();  // the record's columns follow the fields
  return campos_.back().get();
}

QToolButton* TfrmCadastroBase::AdicionaBotaoLista(const QString& nomeControle, const QString& texto, Direito direito,
                                                  std::function<void()> acao) {
  auto* b = CriaBotao(pnInferior_, nomeControle, texto, QStyle::SP_ArrowRight);
  pnInferior_->layout()->addWidget(b);
  botoesDireito_.append({b, direito});
  connect(b, &QToolButton::clicked, this, [this, direito, acao = std::move(acao)] {
    if (!Permite(direitos_, direito)) return;
    acao();
  });
  AtualizaBotoes();
  return b;
}

void TfrmCadastroBase::AdicionaRelatorio(const QString& nomeControle, const QString& titulo,
                                         std::function<void()> acao) {
  QAction* a = pmRel->addAction(titulo);
  a->setObjectName(nomeControle);
  connect(a, &QAction::triggered, this, [this, acao = std::move(acao)] {
    if (!Permite(direitos_, Direito::Relatorio)) return;
    try {
      acao();
    } catch (const std::exception& e) {
      MostraErro(kErroRelatorio, &e);
    }
  });
  ++relatoriosMenu_;
}

CampoCadastro* TfrmCadastroBase::campo(const QString& coluna) const {
  for (const auto& c : campos_)
    if (c->coluna() == coluna.toUpper()) return c.get();
  return nullptr;
}

int TfrmCadastroBase::PaginaDe(const CampoCadastro* c) const {
  for (size_t i = 0; i < campos_.size(); ++i)
    if (campos_[i].get() == c) return paginaCampo_[i];
  return 0;
}

Database& TfrmCadastroBase::db() const { return Database::main(); }

RegistroEditor& TfrmCadastroBase::editor() {
  if (!editor_) {
    QStringList colunas;
    for (const auto& c : campos_) colunas << c->coluna();
    for (const QString& c : d_.colunasExtras)
      if (!colunas.contains(c.toUpper())) colunas << c.toUpper();
    editor_ = std::make_unique<RegistroEditor>(d_.tabela, d_.chave, colunas);
  }
  return *editor_;
}

void TfrmCadastroBase::MostraErro(const QString& texto, const std::exception* e) {
  Mensagem(ERR_OTHER, texto, QString(), Detalhe(e));
}

// ---- List state

QVariant TfrmCadastroBase::IdSelecionado() const {
  const auto linha = LinhaSelecionada();
  return linha ? linha->value(d_.chave) : QVariant();
}

std::optional<Row> TfrmCadastroBase::LinhaSelecionada() const {
  const QModelIndex i = dbgConsulta->currentIndex();
  if (!i.isValid()) return std::nullopt;
  const QModelIndex fonte = lista_->mapToSource(i);
  if (!fonte.isValid() || fonte.row() >= modelo_->linhas().size()) return std::nullopt;
  return modelo_->linhas().at(fonte.row());
}

QList<Row> TfrmCadastroBase::LinhasEmOrdem() const {
  QList<Row> r;
  for (int i = 0; i < lista_->rowCount(); ++i) r.append(modelo_->linhas().at(lista_->mapToSource(lista_->index(i, 0)).row()));
  return r;
}

bool TfrmCadastroBase::EmCadastro() const { return pilha_->currentWidget() == pnCadastro; }

void TfrmCadastroBase::AtualizaBotoes() {
  for (const auto& [botao, direito] : botoesDireito_) botao->setVisible(Permite(direitos_, direito));
}

// ---- Operations

void TfrmCadastroBase::AbreTela() {
  AplicaVisualCadastro(this);
  try {
    tmPesquisa_->stop();
    pilha_->setCurrentWidget(pnConsulta);
    pcCadastro->setCurrentIndex(0);
    editor().Fecha();
    {
      const QSignalBlocker b(edPesquisa);
      edPesquisa->clear();
    }
    ConfigUser();
    Pesquisa();
    edPesquisa->setFocus();
  } catch (const std::exception& e) {
    MostraErro(kErroGeral, &e);
  }
}

void TfrmCadastroBase::ConfigUser() {
  // Nothing stays allowed while the rights are read: a failure leaves every button hidden.
  direitos_ = DireitosCadastro();
  AtualizaBotoes();
  direitos_ = d_.numeroCadastro ? DireitosCadastro::Le(db(), UsuarioLogado(), *d_.numeroCadastro)
                                : DireitosCadastro::Todos();
  AtualizaBotoes();
}

ConsultaSql TfrmCadastroBase::MontaPesquisa(const QString& texto) const {
  return {d_.sqlLista, {{QStringLiteral("PARAM"), texto + QLatin1Char('%')}}};
}

void TfrmCadastroBase::Pesquisa() {
  try {
    const ConsultaSql c = MontaPesquisa(edPesquisa->text());
    modelo_->DefineLinhas(db().select(c.sql, c.params));
    if (lista_->rowCount() > 0) dbgConsulta->setCurrentIndex(lista_->index(0, 0));
  } catch (const std::exception& e) {
    MostraErro(kErroGeral, &e);
  }
}

void TfrmCadastroBase::Avanca() {
  try {
    pilha_->setCurrentWidget(pnCadastro);
    for (const auto& c : campos_) c->Recarrega(db());
    if (!campos_.empty()) {
      pcCadastro->setCurrentIndex(PaginaDe(campos_.front().get()));
      campos_.front()->controle()->setFocus();
    }
  } catch (const std::exception& e) {
    MostraErro(kErroGeral, &e);
  }
}

void TfrmCadastroBase::Volta() {
  try {
    pilha_->setCurrentWidget(pnConsulta);
    editor().Fecha();
  } catch (const std::exception& e) {
    MostraErro(kErroGeral, &e);
  }
}

void TfrmCadastroBase::Novo() {
  if (!Permite(direitos_, Direito::Incluir)) return;
  try {
    editor().Novo();
    for (const auto& c : campos_) c->Limpa();
  } catch (const std::exception& e) {
    MostraErro(kErroGeral, &e);
  }
}

void TfrmCadastroBase::Altera() {
  if (!Permite(direitos_, Direito::Alterar)) return;
  const QVariant id = IdSelecionado();
  if (id.isNull()) {
    Volta();
    Mensagem(INF_OTHER, QStringLiteral("Não existem dados para alterar!"));
    AbreTela();
    return;
  }
  try {
    editor().Carrega(db(), id);
    for (const auto& c : campos_) c->Mostra(editor().valor(c->coluna()));
    AposCarregar();
  } catch (const std::exception& e) {
    editor().Fecha();
    MostraErro(QStringLiteral("Não foi possivel editar alterar esse cadastro!"), &e);
  }
}

void TfrmCadastroBase::FalhaFoco(CampoCadastro* c, int pagina, const QString& texto) {
  Mensagem(INF_OTHER, texto);
  pcCadastro->setCurrentIndex(pagina);
  if (c && c->controle()) c->controle()->setFocus();
  ValidaCampos = false;
}

bool TfrmCadastroBase::Valida() {
  ValidaCampos = true;
  for (size_t i = 0; i < campos_.size(); ++i) {
    CampoCadastro* c = campos_[i].get();
    if (c->obrigatorio() && c->Vazio()) {
      FalhaFoco(c, paginaCampo_[i], QStringLiteral("O campo ") + c->nomeObrigatorio() + QStringLiteral(" é brigatório!"));
      return false;
    }
    const QString invalido = c->Invalido();
    if (!invalido.isEmpty()) {
      FalhaFoco(c, paginaCampo_[i], invalido);
      return false;
    }
  }
  if (!ValidaExtra()) ValidaCampos = false;
  return ValidaCampos;
}

void TfrmCadastroBase::Grava() {
  GravacaoRecusada = false;
  if (!Valida()) return;
  RegistroEditor& ed = editor();
  if (ed.estado() == RegistroEditor::Estado::Fechado) return;
  const bool inserindo = ed.estado() == RegistroEditor::Estado::Inserindo;
  try {
    for (const auto& c : campos_) ed.defineValor(c->coluna(), c->Valor());
    AntesDeGravar(ed);
    ed.Grava(db(), [this](Database& banco, const QVariant& chave) { ComplementoGravacao(banco, chave); });
  } catch (const std::exception& e) {
    GravacaoRecusada = true;
    MostraErro(kErroGeral, &e);
    return;
  }
  Mensagem(INF_OTHER, inserindo ? QStringLiteral("Registro inserido com sucesso!")
                                : QStringLiteral("Registro alterado com sucesso!"));
}

void TfrmCadastroBase::GravarClick() {
  Grava();
  if (ValidaCampos && !GravacaoRecusada) AbreTela();
}

void TfrmCadastroBase::Deleta() {
  if (!Permite(direitos_, Direito::Deletar)) return;
  try {
    const QVariant id = IdSelecionado();
    if (id.isNull()) {
      Mensagem(INF_OTHER, QStringLiteral("Não existe registro para excluir!"));
      return;
    }
    Mensagem(CONF_OTHER, QStringLiteral("Deseja realmente excluir o cadastro?"));
    if (!RespondeuSim()) return;
    try {
      RegistroEditor ed(d_.tabela, d_.chave, editor().colunas());
      ed.Carrega(db(), id);
      ed.Apaga(db(), [this](Database& banco, const QVariant& chave) { ComplementoExclusao(banco, chave); });
    } catch (const std::exception& e) {
      Mensagem(INF_OTHER, QStringLiteral("Não foi possível excluir o registro!"), QString(), Detalhe(&e));
      return;
    }
    Mensagem(INF_OTHER, QStringLiteral("Registro excluído com sucesso!"));
  } catch (const std::exception& e) {
    MostraErro(kErroGeral, &e);
  }
}

void TfrmCadastroBase::ImprimeLista(const QString& modelo) {
  TfrxRelatorio& rel = ::Relatorio();
  rel.frxdsRelatorio.Aponta(d_.aliasRelatorio, LinhasEmOrdem());
  dmConnection->prmRelatorio = modelo;
  rel.ShowReport();
}

void TfrmCadastroBase::Relatorio() {
  if (!Permite(direitos_, Direito::Relatorio)) return;
  try {
    ImprimeLista(d_.modeloLista);
  } catch (const std::exception& e) {
    MostraErro(kErroRelatorio, &e);
  }
}

void TfrmCadastroBase::ImprimirClick() {
  if (!Permite(direitos_, Direito::Relatorio)) return;
  if (relatoriosMenu_ > 1)
    pmRel->popup(QCursor::pos());
  else if (relatoriosMenu_ == 1)
    pmRel->actions().first()->trigger();
  else
    Relatorio();
}

void TfrmCadastroBase::ImprimeDetalhes(const QVariant& chave) {
  TfrxRelatorio& rel = ::Relatorio();
  rel.frxdsRelatorio.Aponta(d_.aliasRelatorio, db().select(d_.sqlDetalhe, {{QStringLiteral("ID"), chave}}));
  dmConnection->prmRelatorio = d_.modeloDetalhe;
  rel.ShowReport();
}

void TfrmCadastroBase::Detalhes() {
  if (!Permite(direitos_, Direito::Detalhes)) return;
  const QVariant id = IdSelecionado();
  if (id.isNull()) return;
  try {
    ImprimeDetalhes(id);
  } catch (const std::exception& e) {
    MostraErro(kErroRelatorio, &e);
  }
}

// ---- Window

void TfrmCadastroBase::showEvent(QShowEvent* ev) {
  QDialog::showEvent(ev);
  // The window sees every key before its controls (Enter and Esc below).
  installEventFilter(this);
  for (QWidget* w : findChildren<QWidget*>()) w->installEventFilter(this);
  if (!aberta_) {
    aberta_ = true;
    ValidaCampos = true;
    AbreTela();
  }
}

bool TfrmCadastroBase::eventFilter(QObject* obj, QEvent* ev) {
  if (ev->type() != QEvent::KeyPress || !obj->isWidgetType()) return QDialog::eventFilter(obj, ev);
  auto* w = static_cast<QWidget*>(obj);
  if (w->window() != this) return QDialog::eventFilter(obj, ev);  // popups (menus, lists) keep their keys
  auto* k = static_cast<QKeyEvent*>(ev);
  try {
    if (k->key() == Qt::Key_Escape) {
      close();
      return true;
    }
    if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
      focusNextChild();
      return true;
    }
  } catch (const std::exception& e) {
    MostraErro(kErroGeral, &e);
    return true;
  }
  return QDialog::eventFilter(obj, ev);
}

void TfrmCadastroBase::done(int r) {
  tmPesquisa_->stop();
  SalvaGradesCadastro(this);
  QDialog::done(r);
}
