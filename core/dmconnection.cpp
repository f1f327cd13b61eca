#include "core/dmconnection.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>

#include "core/dados/paf/criamd5app.h"
#include "core/dados/sincronia/multibase.h"
#include "core/dados/utils/apppaths.h"
#include "core/dados/utils/sistema.h"
#include "core/mensagem.h"
#include "core/ping.h"

TdmConnection* dmConnection = nullptr;

namespace {
const QString kPdv = QStringLiteral("BANCO_PDV");
}  // namespace

TdmConnection::TdmConnection()
    : configini(ArquivoConfiguracao()), pdv_(std::make_unique<Database>(QStringLiteral("FDConnectionPDV"))) {
  try {
    // A file that could not be read counts as none: say so, and start without it.
    if (const QString problema = configini.problema(); !problema.isEmpty())
      Mensagem(ERR_OTHER, problema, QString(),
               QStringLiteral("O programa continua sem as empresas desse arquivo, e nada é gravado nele."));
    ConfiguraBanco(EntradaInicial(configini));
    Comunicador = configini.ReadInteger(QStringLiteral("CONFIG"), QStringLiteral("Comunicador"), 0) == 1;
    MapeiaUnidadeRede();
    PerguntaRel.Ativo = false;
  } catch (...) {
    // Start-up goes on whatever failed here.
  }
}

TdmConnection::~TdmConnection() = default;

Database& TdmConnection::FDConnection1() { return Database::main(); }

QList<EntradaBanco> TdmConnection::ListaEntradas() const { return ListaEntradasBanco(configini); }

void TdmConnection::ConfiguraBanco(int entrada) {
  try {
    const QString secao = SecaoEntradaBanco(entrada);
    TrelixParametros.TamanhoGrid = configini.ReadInteger(QStringLiteral("GRID"), QStringLiteral("SIZE"), 8);
    auto le = [this](const QString& s, const QString& k) { return configini.ReadString(s, k, QString()); };
    const QString banco = NormalizaCaminho(le(secao, QStringLiteral("PATH")));
    const QString usuario = le(secao, QStringLiteral("USERBD"));
    const QString senha = le(secao, QStringLiteral("PASSBD"));
    FDConnection1().configura(banco, usuario, senha);
    pdvAtiva_ = false;
    const QString caminhoPdv = NormalizaCaminho(le(kPdv, QStringLiteral("PATH")));
    if (!caminhoPdv.isEmpty()) {
      // Second database on: the main connection works on it, and the second
      // connection on the chosen entry's database.
      FDConnection1().configura(caminhoPdv, le(kPdv, QStringLiteral("USERBD")), le(kPdv, QStringLiteral("PASSBD")));
      pdv_->configura(banco, usuario, senha);
      pdvAtiva_ = true;
      if (PingHost(le(kPdv, QStringLiteral("IP")))) SincronizaMultiBase();
    }
    // A register file that cannot be written is reported; the company
    // number, APP.BAT and the drive still follow, as for any other entry.
    if (NomeProgramaIgual(QStringLiteral("Velmora.exe"))) {
      try {
        CriaMD5app();
      } catch (const std::exception& e) {
        Mensagem(ERR_OTHER, QStringLiteral("MD5 NÃO GERADO! VERIFIQUE AS PERMISSÕES DE ESCRITA DO APLICATIVO"),
                 QStringLiteral("PAF-ECF"), DetalheErro(e));
      }
    }
    bool ok = false;
    const int numero = configini.ReadString(secao, QStringLiteral("EMPRESA"), QStringLiteral("0")).trimmed().toInt(&ok);
    DefineEmpresaSessao(ok ? numero : 0);
    ExecutaAppBat();
    MapeiaUnidadeRede();
  } catch (const std::exception&) {
    Mensagem(ERR_OTHER, QStringLiteral("Erro ao acessar o banco de dados. Faça o cadastro!"));
  }
}

bool TdmConnection::GravaEmpresaLogada(int entrada, const QString& usuario, int posicaoLista) {
  return ConfiguraEmpresaLogada(entrada, posicaoLista) && GravaUsuarioLogado(usuario);
}

bool TdmConnection::ConfiguraEmpresaLogada(int entrada, int posicaoLista) {
  ConfiguraBanco(entrada);
  if (!configini.existe()) return false;
  configini.WriteInteger(QStringLiteral("CONFIG"), QStringLiteral("EMPRESALOGADA"), posicaoLista < 0 ? entrada : posicaoLista);
  return true;
}

bool TdmConnection::GravaUsuarioLogado(const QString& usuario) {
  if (!configini.existe()) return false;
  configini.WriteString(QStringLiteral("CONFIG"), QStringLiteral("USER"), usuario);
  return true;
}

QString TextoErroMapeamento(int codigo) {
  switch (codigo) {
    case 5: return QStringLiteral("Acesso negado.");
    case 66: return QStringLiteral("O tipo de dispositivo e o tipo de recurso não são compatíveis.");
    case 67: return QStringLiteral("Nome do servidor não é válido ou não pode ser localizado.");
    case 85: return QStringLiteral("A letra do drive especificada já está conectada.");
    case 86: return QStringLiteral("Senha especificada inválida.");
    case 1200: return QStringLiteral("Letra inválida.");
    case 1202: return QStringLiteral("Uma entrada para o dispositivo especificado já está no perfil do usuário.");
    case 1203: return QStringLiteral("A operação não foi concluída porque a rede não foi inicializada ou caminho é inválido.");
    case 1205: return QStringLiteral("Conexão permanente não disponível.");
    case 1206: return QStringLiteral("Formato incorreto de parâmetros.");
    case 1208: return QStringLiteral("Erro de rede.");
    case 1222: return QStringLiteral("A rede não está presente.");
    default: return QString();
  }
}

// Network shares are mounted by the system on this platform. "Mapping" checks
// that the configured share ("SERVIDOR", "\" read as "/") is reachable as a
// mounted folder; a share that is not there is reported with the text of an
// unknown server, as a failed mapping would be.
bool TdmConnection::MapeiaUnidadeRede() {
  try {
    if (!configini.existe()) return false;
    const QString servidor = configini.ReadString(QStringLiteral("MAPEA"), QStringLiteral("SERVIDOR"), QString());
    if (servidor.isEmpty()) return false;
    QString caminho = NormalizaCaminho(servidor);
    while (caminho.startsWith(QLatin1String("//"))) caminho.remove(0, 1);
    const QFileInfo info(caminho);
    if (!info.exists() || !info.isDir()) throw std::runtime_error(TextoErroMapeamento(67).toStdString());
    return true;
  } catch (const std::exception& e) {
    MostraFalha(e);
    return false;
  }
}

// "APP.BAT" is the site's own start script: run it with the shell when present,
// without waiting and ignoring its result.
void TdmConnection::ExecutaAppBat() {
  const QString arquivo = CaminhoPrograma(QStringLiteral("APP.BAT"));
  if (!QFileInfo::exists(arquivo)) return;
  QProcess sh;
  sh.setProgram(QStringLiteral("/bin/sh"));
  sh.setArguments({arquivo});
  sh.setWorkingDirectory(PastaPrograma());
  PreparaProcessoFilho(sh);
  sh.startDetached();
}

QString TdmConnection::VersaoSistema() { return QStringLiteral("6.1.013"); }

void TdmConnection::SincronizaMultiBase() {
  try {
    const ResultadoMultiBase r = ::SincronizaMultiBase(FDConnection1(), *pdv_, [] {
      Mensagem(MSG_WAIT, QStringLiteral("Sincronizando tabelas, aguarde..."), QStringLiteral("MULTI BASE"));
    });
    FechaMensagem();
    // Said once a run: the copy works all the same, only without that protection.
    if (r.semRegistroDeEnvio && !avisouSemRegistroDeEnvio_) {
      avisouSemRegistroDeEnvio_ = true;
      GravaLog(QStringLiteral("MULTI BASE"),
               QStringLiteral("O banco de dados de trabalho não tem a tabela INTEGRIDADE_ENVIO: os cadastros que diferem no "
                              "banco da empresa são substituídos pelos desta estação, e as alterações feitas no banco da "
                              "empresa não ficam protegidas."),
               QStringLiteral("Crie a tabela INTEGRIDADE_ENVIO no banco de dados de trabalho para protegê-las."));
    }
  } catch (const std::exception& e) {
    FechaMensagem();
    MostraFalha(e);
  } catch (...) {
    FechaMensagem();
    Mensagem(ERR_OTHER, QStringLiteral("Não foi possível enviar a solicitação!"), QStringLiteral("OPS, ALGO DEU ERRADO!"));
  }
}

void TdmConnection::CriaMD5app() {
  const RegistroPAF r = ::CriaMD5app(FDConnection1(), PastaPrograma(), ArquivoPrograma());
  CaminhoArqPAF = QFileInfo(r.caminho).absolutePath() + QLatin1Char('/');
  PARAM_MD5 = r.md5;
  Mensagem(INF_OK, QStringLiteral("Gerando MD5! Requisito XI [PAF-ECF]"), QStringLiteral("PAF-ECF"), r.caminho);
}
