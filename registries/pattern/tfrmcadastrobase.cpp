#include "registries/pattern/tfrmcadastrobase.h"

#include <QLineEdit>
#include <QMenu>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QToolButton>

#include "core/dados/sessao.h"
#include "core/look/ajustaformulario.h"
#include "core/mensagem.h"
#include "core/ui/gradelista.h"
#include "core/ui/guarda.h"
#include "core/reports/relatorio.h"

namespace {

// The detail of a failure: what the database or the rule said.
QString Detalhe(const std::exception* e) {
  if (!e) return QString();
  const auto* d = dynamic_cast<const DbError*>(e);
  if (d && d->textoDriver().contains(QLatin1String("FOREIGN KEY"), Qt::CaseInsensitive))
    return QStringLiteral("O registro é usado por outros cadastros ou lançamentos.");
  return DetalheErro(*e);
}

}  // namespace

Database& TfrmCadastroBase::db() const { return SessaoAtual().db(); }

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

QList<Row> TfrmCadastroBase::LinhasEmOrdem() const { return lista_->LinhasEmOrdem(); }

bool TfrmCadastroBase::EmCadastro() const { return pilha_->currentWidget() == pnCadastro; }

void TfrmCadastroBase::AtualizaBotoes() {
  for (const auto& [botao, direito] : botoesDireito_) botao->setVisible(Permite(direitos_, direito));
}

// ---- Operations

void TfrmCadastroBase::AbreTela() {
  AjustaFormulario(this);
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
    MostraErro(d_.textoErro, &e);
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
    CursorOcupado ocupado;
    const ConsultaSql c = MontaPesquisa(edPesquisa->text());
    modelo_->DefineLinhas(db().select(c.sql, c.params));
    if (lista_->rowCount() > 0) dbgConsulta->setCurrentIndex(lista_->index(0, 0));
  } catch (const std::exception& e) {
    MostraErro(d_.textoErro, &e);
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
    MostraErro(d_.textoErro, &e);
  }
}

void TfrmCadastroBase::Volta() {
  try {
    pilha_->setCurrentWidget(pnConsulta);
    editor().Fecha();
  } catch (const std::exception& e) {
    MostraErro(d_.textoErro, &e);
  }
}

void TfrmCadastroBase::Novo() {
  if (!Permite(direitos_, Direito::Incluir)) return;
  try {
    editor().Novo();
    for (const auto& c : campos_) c->Limpa();
  } catch (const std::exception& e) {
    MostraErro(d_.textoErro, &e);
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
    MostraErro(d_.textoErro, &e);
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
    MostraErro(d_.textoErro, &e);
  }
}

void TfrmCadastroBase::ImprimeLista(const QString& modelo) {
  MostraRelatorio(PedidoRelatorio(modelo, d_.aliasRelatorio, LinhasEmOrdem()));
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
    pmRel->popup(btnImprimir->mapToGlobal(QPoint(0, btnImprimir->height())));  // under the button, mouse or key
  else if (relatoriosMenu_ == 1)
    pmRel->actions().first()->trigger();
  else
    Relatorio();
}

PedidoRelatorio TfrmCadastroBase::PedidoDetalhe(const QVariant& chave) const {
  return PedidoRelatorio(d_.modeloDetalhe, d_.aliasRelatorio, db().select(d_.sqlDetalhe, {{QStringLiteral("ID"), chave}}));
}

void TfrmCadastroBase::ImprimeDetalhes(const QVariant& chave) { MostraRelatorio(PedidoDetalhe(chave)); }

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

void TfrmCadastroBase::aoMostrar() {
  ValidaCampos = true;
  AbreTela();
  AjustaLargurasAoConteudo(dbgConsulta, d_.colunas);
}

void TfrmCadastroBase::done(int r) {
  tmPesquisa_->stop();
  JanelaBase::done(r);
}
