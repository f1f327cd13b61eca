#include "registries/agenda/tfrmagenda.h"

#include <QKeyEvent>
#include <QTableView>
#include <QToolButton>

#include "core/dados/utils/documentos.h"
#include "core/dados/utils/formatos.h"
#include "core/main/tfrmmaster.h"
#include "core/relatorios/relatorio.h"
#include "registries/dados/agenda.h"

DescricaoCadastro TfrmAgenda::Descricao() {
  using T = ColunaLista::Tipo;
  DescricaoCadastro d;
  d.nomeFormulario = QStringLiteral("frmAgenda");
  d.titulo = QStringLiteral("Cadastro de Agenda");
  d.tabela = QStringLiteral("AGENDANOMES");
  d.sqlLista = SqlListaAgenda();
  // Titled as the rest of the system writes them (NUMERO holds what is typed
  // under "CEP:"); numbers shown as the people registry shows them, any other
  // text as typed.
  const auto fone = [](const QVariant& v) { return ExibeFone(v.toString()); };
  const auto coluna = [](const char* campo, const char* titulo, std::function<QString(const QVariant&)> f = {}) {
    return ColunaLista{QLatin1String(campo), QString::fromUtf8(titulo), T::Texto, true, 0, 2, std::move(f)};
  };
  d.colunas = {{QStringLiteral("ID"), QString(), T::Inteiro, false},
               coluna("NOME", ""),
               coluna("FONE1", "FONE 1", fone),
               coluna("FONE2", "FONE 2", fone),
               coluna("FONE3", "FONE 3", fone),
               coluna("FONE4", "FONE 4", fone),
               coluna("EMAIL", ""),
               coluna("ENDERECO", "ENDEREÇO"),
               coluna("BAIRRO", ""),
               coluna("NUMERO", "CEP"),
               coluna("CIDADETEXTO", "CIDADE"),
               coluna("ESTADO", ""),
               coluna("CPFCNPJ", "CPF/CNPJ", [](const QVariant& v) { return ExibeCpfCnpj(v.toString()); })};
  d.aliasRelatorio = QStringLiteral("AGENDA");
  d.modeloLista = QStringLiteral("agendalista");
  d.modeloDetalhe = QStringLiteral("detalhe_agenda");
  d.sqlDetalhe = SqlDetalheAgenda();
  d.textoErro = QStringLiteral("Não foi possível inviar a solicitação!");
  return d;
}

TfrmAgenda::TfrmAgenda(bool admin, QWidget* parent) : TfrmCadastroBase(Descricao(), parent), admin_(admin) {
  struct Texto {
    const char *controle, *coluna, *rotulo;
    int tamanho;
  };
  // Each column keeps what is typed; the edit under "CEP:" fills NUMERO.
  static const Texto textos[] = {
      {"dbedNome", "NOME", "Nome:", 255},           {"dbedCPFCNPJ", "CPFCNPJ", "CPF/CNPJ:", 18},
      {"dbeFone1", "FONE1", "Fone 1:", 60},         {"dbedFone2", "FONE2", "Fone 2:", 60},
      {"dbedFone3", "FONE3", "Fone 3:", 60},        {"dbedFone4", "FONE4", "Fone 4:", 60},
      {"dbedEmail", "EMAIL", "Email:", 255},        {"dbedEndereco", "ENDERECO", "Endereço:", 255},
      {"dbedBairro", "BAIRRO", "Bairro:", 100},     {"dbedCEP", "NUMERO", "CEP:", 60},
      {"dbedCidade", "CIDADETEXTO", "Cidade:", 60}, {"dbedUF", "ESTADO", "Estado:", 2},
      {"DBEdit1", "OBS1", "Obs 1:", 1000},          {"DBEdit2", "OBS2", "Obs 2:", 1000},
      {"DBEdit3", "OBS3", "Obs 3:", 1000},          {"DBEdit4", "OBS4", "Obs 4:", 1000},
      {"DBEdit5", "OBS5", "Obs 5:", 1000}};
  for (const Texto& t : textos) {
    DefCampo d;
    d.controle = QLatin1String(t.controle);
    d.coluna = QLatin1String(t.coluna);
    d.rotulo = QString::fromUtf8(t.rotulo);
    d.tamanho = t.tamanho;
    d.caixaLivre = true;
    AdicionaCampo(std::make_unique<CampoTexto>(d));
  }
  btnIncluir->setText(QStringLiteral("&Incluir"));
  btnAlterar->setText(QStringLiteral("&Alterar"));
  btnImprimir->setText(QStringLiteral("Im&primir"));
  btnDelete->setText(QStringLiteral("Apaga&r"));
  btnInformacao->setText(QStringLiteral("&Detalhes"));
  imCancela->setText(QStringLiteral("&Cancelar"));
}

void TfrmAgenda::AjustaDireitos(DireitosCadastro& direitos) const { direitos.deletar = direitos.deletar && admin_; }

// The details report names its dataset DETALHES.
void TfrmAgenda::ImprimeDetalhes(const QVariant& chave) {
  PedidoRelatorio p = PedidoDetalhe(chave);
  p.alias = QStringLiteral("DETALHES");
  MostraRelatorio(p);
}

bool TfrmAgenda::eventFilter(QObject* o, QEvent* e) {
  if (o == dbgConsulta && e->type() == QEvent::KeyPress) {
    const auto* k = static_cast<QKeyEvent*>(e);
    if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) && k->modifiers() == Qt::NoModifier) {
      Guarda([this] {
        Avanca();
        Altera();
      }, ErroJanela());
      return true;
    }
  }
  return TfrmCadastroBase::eventFilter(o, e);
}

// Minimising the agenda minimises the whole program.
void TfrmAgenda::changeEvent(QEvent* e) {
  TfrmCadastroBase::changeEvent(e);
  if (e->type() == QEvent::WindowStateChange && isMinimized() && frmMaster && !frmMaster->isMinimized())
    frmMaster->showMinimized();
}
