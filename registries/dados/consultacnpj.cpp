#include "registries/dados/consultacnpj.h"

#include <QEventLoop>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkCookieJar>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QRegularExpression>
#include <QTimer>
#include <QUrlQuery>
#include <cmath>

#include "core/dados/utils/apppaths.h"
#include "core/dados/utils/formatos.h"
#include "core/dados/utils/inifile.h"

namespace {

const ErroConsultaCnpj RespostaIlegivel() {
  return ErroConsultaCnpj(QStringLiteral("A resposta do serviço de consulta de CNPJ não pôde ser lida."));
}

ErroConsultaCnpj CampoIlegivel(const QString& campo, const QString& porque) {
  return ErroConsultaCnpj(
      QStringLiteral("A resposta do serviço de consulta de CNPJ não pôde ser lida: o campo \"%1\" traz %2.").arg(campo, porque));
}

// A text of the answer as the program takes it: without control characters
// (NUL, ESC, line breaks...), which no field of a person holds, and without
// surrounding blanks.
QString SemControle(const QString& t) {
  QString r;
  r.reserve(t.size());
  for (const QChar c : t)
    if (c.category() != QChar::Other_Control) r += c;
  return r.trimmed();
}

// A text field; a number is taken when it is a whole number, not negative,
// that a double holds exactly (a CNPJ's 14 digits are); any other number
// makes the answer unreadable.
QString Texto(const QJsonObject& o, const char* nome) {
  const QJsonValue v = o.value(QLatin1String(nome));
  if (v.isString()) return SemControle(v.toString());
  if (v.isDouble()) {
    constexpr double kMaiorExato = 9007199254740992.0;  // 2^53
    const double d = v.toDouble();
    if (!(std::fabs(d) <= kMaiorExato) || std::trunc(d) != d)
      throw CampoIlegivel(QLatin1String(nome), QStringLiteral("um número que não é um valor inteiro válido"));
    if (d < 0) throw CampoIlegivel(QLatin1String(nome), QStringLiteral("um número negativo"));
    return QString::number(qint64(d));
  }
  return QString();
}

QDate Data(const QString& t) {
  QDate d = QDate::fromString(t, QStringLiteral("dd/MM/yyyy"));
  if (!d.isValid()) d = QDate::fromString(t.left(10), QStringLiteral("yyyy-MM-dd"));
  return d;
}

QString SemEspacosDuplos(QString t) { return t.replace(QRegularExpression(QStringLiteral(" {2,}")), QStringLiteral(" ")); }

void RemoveEspacosDuplos(EmpresaReceita& e) {
  for (QString* t : {&e.tipo, &e.razaoSocial, &e.porte, &e.fantasia, &e.endereco, &e.numero, &e.complemento, &e.bairro,
                     &e.cidade, &e.uf, &e.situacao, &e.cnae1, &e.email, &e.telefone})
    *t = SemEspacosDuplos(*t);
  for (QString& c : e.cnae2) c = SemEspacosDuplos(c);
}

// An error of the reply that only reports the HTTP status of a whole answer
// (403, 404, 500...): the answer itself is for the interpreter to read. Any
// other error (connection closed before the end, redirects, timeouts) means
// the answer did not arrive whole.
bool SoStatusHttp(QNetworkReply::NetworkError e, int status) {
  if (status < 400) return false;
  return (e >= QNetworkReply::ContentAccessDenied && e <= QNetworkReply::UnknownContentError) ||
         e == QNetworkReply::ProtocolInvalidOperationError ||
         (e >= QNetworkReply::InternalServerError && e <= QNetworkReply::UnknownServerError);
}

QString Megabytes(qint64 bytes) { return QString::number(bytes / (1024 * 1024)); }

}  // namespace

std::optional<EmpresaReceita> InterpretaCnpjJson(int status, const QByteArray& corpo) {
  QJsonParseError erro;
  const QJsonDocument doc = QJsonDocument::fromJson(corpo, &erro);
  if (erro.error != QJsonParseError::NoError || !doc.isObject()) {
    if (status >= 400) throw ErroConsultaCnpj(QStringLiteral("O serviço de consulta de CNPJ recusou o pedido (HTTP %1).").arg(status));
    throw RespostaIlegivel();
  }
  const QJsonObject raiz = doc.object();
  if (const QString e = Texto(raiz, "erro"); !e.isEmpty()) throw ErroConsultaCnpj(e);
  if (status >= 400) throw ErroConsultaCnpj(QStringLiteral("O serviço de consulta de CNPJ recusou o pedido (HTTP %1).").arg(status));
  const QString situacao = Texto(raiz, "situacao").toUpper();
  if (situacao == QLatin1String("NAO_ENCONTRADA")) return std::nullopt;
  if (situacao != QLatin1String("ENCONTRADA") || !raiz.value(QLatin1String("empresa")).isObject()) throw RespostaIlegivel();
  const QJsonObject o = raiz.value(QLatin1String("empresa")).toObject();
  EmpresaReceita e;
  e.cnpj = Texto(o, "cnpj");
  e.tipo = Texto(o, "tipo");
  e.razaoSocial = Texto(o, "razao_social");
  e.porte = Texto(o, "porte");
  e.abertura = Data(Texto(o, "abertura"));
  e.fantasia = Texto(o, "fantasia");
  e.endereco = Texto(o, "logradouro");
  e.numero = Texto(o, "numero");
  // A street number is never negative, whether it comes as a number or as a text.
  static const QRegularExpression negativo(QStringLiteral("^-\\s*\\d"));
  if (negativo.match(e.numero).hasMatch()) throw CampoIlegivel(QStringLiteral("numero"), QStringLiteral("um número negativo"));
  e.complemento = Texto(o, "complemento");
  e.bairro = Texto(o, "bairro");
  e.cidade = Texto(o, "municipio");
  e.uf = Texto(o, "uf");
  e.cep = Texto(o, "cep");
  e.situacao = Texto(o, "situacao");
  e.cnae1 = Texto(o, "cnae_principal");
  for (const QJsonValue& v : o.value(QLatin1String("cnaes_secundarios")).toArray())
    if (v.isString()) e.cnae2 << SemControle(v.toString());
  e.email = Texto(o, "email");
  e.telefone = Texto(o, "telefone");
  if (e.razaoSocial.isEmpty()) throw RespostaIlegivel();
  return e;
}

ConfigConsultaCnpj LeConfigConsultaCnpj() {
  const IniFile ini(CaminhoPrograma(QStringLiteral("trelixconfig.ini")));
  ConfigConsultaCnpj c;
  const QString url = ini.ReadString(QStringLiteral("CONSULTACNPJ"), QStringLiteral("URL"), QString());
  if (!url.isEmpty()) c.endereco = QUrl(url);
  const int segundos = ini.ReadInteger(QStringLiteral("CONSULTACNPJ"), QStringLiteral("TEMPOLIMITE"), 30);
  c.tempoLimiteMs = qBound(1, segundos, 600) * 1000;
  return c;
}

ServicoConsultaCnpj::ServicoConsultaCnpj(ConfigConsultaCnpj config, InterpretaCnpj interpreta)
    : config_(std::move(config)), interpreta_(std::move(interpreta)), rede_(std::make_unique<QNetworkAccessManager>()) {
  rede_->setCookieJar(new QNetworkCookieJar(rede_.get()));  // the session that ties a captcha to its query
}

ServicoConsultaCnpj::~ServicoConsultaCnpj() = default;

QUrl ServicoConsultaCnpj::Endereco(const QString& caminho) const {
  if (!config_.endereco.isValid() || config_.endereco.isEmpty())
    throw ErroConsultaCnpj(QStringLiteral("O endereço do serviço de consulta de CNPJ não está configurado "
                                          "(chave URL da seção [CONSULTACNPJ] do trelixconfig.ini)."));
  QUrl u = config_.endereco;
  QString base = u.path();
  if (!base.endsWith(QLatin1Char('/'))) base += QLatin1Char('/');
  u.setPath(base + caminho);
  return u;
}

QNetworkRequest ServicoConsultaCnpj::Pedido(const QString& caminho) const {
  QNetworkRequest pedido(Endereco(caminho));
  // Redirects are followed by Pede itself, not by Qt: only within the
  // configured host (the CNPJ and the captcha are never posted elsewhere, nor
  // is an answer from elsewhere read) and only so many times.
  pedido.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
  return pedido;
}

// Waits for the whole answer with the caller's events flowing, up to the time
// limit, reading it as it arrives and giving up past limite bytes.
QByteArray ServicoConsultaCnpj::Espera(QNetworkReply* resposta, int* status, qint64 limite, const QString& oque,
                                       QUrl* destino) {
  std::unique_ptr<QNetworkReply> dono(resposta);
  ocupado_ = true;
  QEventLoop laco;
  QTimer tempo;
  tempo.setSingleShot(true);
  bool esgotado = false, grandeDemais = false;
  QByteArray corpo;
  QObject::connect(&tempo, &QTimer::timeout, &laco, [&] {
    esgotado = true;
    resposta->abort();
  });
  const auto passou = [&](qint64 tamanho) {
    if (tamanho <= limite || grandeDemais) return;
    grandeDemais = true;
    resposta->abort();
  };
  QObject::connect(resposta, &QNetworkReply::metaDataChanged, &laco, [&] {
    passou(resposta->header(QNetworkRequest::ContentLengthHeader).toLongLong());
  });
  QObject::connect(resposta, &QNetworkReply::readyRead, &laco, [&] {
    if (grandeDemais) return;
    corpo += resposta->read(limite + 1 - corpo.size());
    passou(corpo.size() + resposta->bytesAvailable());
  });
  QObject::connect(resposta, &QNetworkReply::finished, &laco, &QEventLoop::quit);
  tempo.start(config_.tempoLimiteMs);
  if (!resposta->isFinished()) laco.exec(QEventLoop::ExcludeUserInputEvents);
  ocupado_ = false;
  if (!grandeDemais && !esgotado) {
    corpo += resposta->read(limite + 1 - corpo.size());
    passou(corpo.size());
  }
  if (grandeDemais)
    throw ErroConsultaCnpj(QStringLiteral("%1 do serviço de consulta de CNPJ passou de %2 MB e não foi lida.")
                               .arg(oque, Megabytes(limite)));
  if (esgotado)
    throw ErroConsultaCnpj(QStringLiteral("O serviço de consulta de CNPJ não respondeu em %1 segundos.")
                               .arg(config_.tempoLimiteMs / 1000));
  *status = resposta->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
  const QNetworkReply::NetworkError e = resposta->error();
  const QUrl alvo = resposta->attribute(QNetworkRequest::RedirectionTargetAttribute).toUrl();
  if (e == QNetworkReply::NoError && *status >= 300 && *status < 400) {
    if (!alvo.isEmpty())
      *destino = resposta->url().resolved(alvo);
    else if (QList<int>{301, 302, 303, 307, 308}.contains(*status))
      throw ErroConsultaCnpj(QStringLiteral("O serviço de consulta de CNPJ redirecionou o pedido sem dizer para onde "
                                            "(a resposta não traz o cabeçalho Location). Verifique o endereço configurado."));
  }
  if (e == QNetworkReply::NoError) return corpo;
  if (e == QNetworkReply::RemoteHostClosedError && *status != 0)
    throw ErroConsultaCnpj(QStringLiteral("A resposta do serviço de consulta de CNPJ chegou incompleta: "
                                          "a conexão foi encerrada antes do fim."));
  if (!SoStatusHttp(e, *status))
    throw ErroConsultaCnpj(QStringLiteral("Não foi possível falar com o serviço de consulta de CNPJ: %1")
                               .arg(resposta->errorString()));
  return corpo;
}

// Sends the request (again at each redirect within the configured host) and
// waits for its answer.
QByteArray ServicoConsultaCnpj::Pede(const std::function<QNetworkReply*(const QNetworkRequest&)>& envia,
                                     QNetworkRequest pedido, int* status, qint64 limite, const QString& oque) {
  const auto porta = [](const QUrl& u) { return u.port(u.scheme() == QLatin1String("https") ? 443 : 80); };
  for (int redirecionados = 0;; ++redirecionados) {
    QUrl destino;
    const QByteArray corpo = Espera(envia(pedido), status, limite, oque, &destino);
    if (destino.isEmpty()) return corpo;
    const QUrl& origem = config_.endereco;
    if (destino.scheme() != origem.scheme() || destino.host().compare(origem.host(), Qt::CaseInsensitive) != 0 ||
        porta(destino) != porta(origem))
      throw ErroConsultaCnpj(QStringLiteral("O serviço de consulta de CNPJ redirecionou o pedido para outro endereço, "
                                            "que não é seguido. Verifique o endereço configurado."));
    if (redirecionados == kMaximoRedirecionamentos)
      throw ErroConsultaCnpj(QStringLiteral("O serviço de consulta de CNPJ redirecionou o pedido mais de %1 vezes "
                                            "sem responder. Verifique o endereço configurado.")
                                 .arg(kMaximoRedirecionamentos));
    pedido.setUrl(destino);
  }
}

QByteArray ServicoConsultaCnpj::Captcha() {
  int status = 0;
  const QByteArray png = Pede([this](const QNetworkRequest& p) { return rede_->get(p); },
                              Pedido(QStringLiteral("captcha")), &status, kLimiteCaptcha,
                              QStringLiteral("A imagem do captcha"));
  if (status != 200 || !png.startsWith("\x89PNG"))
    throw ErroConsultaCnpj(QStringLiteral("O serviço de consulta de CNPJ não enviou a imagem do captcha."));
  return png;
}

std::optional<EmpresaReceita> ServicoConsultaCnpj::Consulta(const QString& cnpj, const QString& captcha,
                                                            bool removerEspacosDuplos) {
  QNetworkRequest pedido = Pedido(QStringLiteral("consulta"));
  pedido.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/x-www-form-urlencoded"));
  QUrlQuery campos;
  campos.addQueryItem(QStringLiteral("cnpj"), SoNumeros(cnpj));
  campos.addQueryItem(QStringLiteral("captcha"), captcha);
  int status = 0;
  const QByteArray dados = campos.query(QUrl::FullyEncoded).toUtf8();
  const QByteArray corpo = Pede([this, &dados](const QNetworkRequest& p) { return rede_->post(p, dados); }, pedido,
                                &status, kLimiteResposta, QStringLiteral("A resposta"));
  std::optional<EmpresaReceita> e = interpreta_(status, corpo);
  if (e && removerEspacosDuplos) RemoveEspacosDuplos(*e);
  return e;
}

QString TransliteraLatin1(const QString& texto) {
  QString r;
  r.reserve(texto.size());
  for (const QChar c : texto) {
    if (c.unicode() <= 0xFF) {
      r += c;
      continue;
    }
    switch (c.unicode()) {
      case 0x2018: case 0x2019: case 0x201A: case 0x2032: r += QLatin1Char('\''); continue;
      case 0x201C: case 0x201D: case 0x201E: case 0x2033: r += QLatin1Char('"'); continue;
      case 0x2010: case 0x2011: case 0x2012: case 0x2013: case 0x2014: case 0x2212: r += QLatin1Char('-'); continue;
      case 0x2026: r += QStringLiteral("..."); continue;
      case 0x00A0: case 0x2007: case 0x202F: r += QLatin1Char(' '); continue;
      default: break;
    }
    // A letter with a mark Latin-1 lacks keeps its letter.
    const QString base = QString(c).normalized(QString::NormalizationForm_D);
    r += !base.isEmpty() && base[0].unicode() <= 0xFF && base[0].isLetter() ? base[0] : QLatin1Char('?');
  }
  return r;
}

TCadPessoasReceitaFederal ParaCadastroPessoa(const EmpresaReceita& e, const QString& cnpjConsultado) {
  // The registry keeps its texts in upper case, within Latin-1.
  const auto cabe = [](const QString& t, int largura) {
    return TransliteraLatin1(TransliteraLatin1(t.trimmed()).toUpper()).left(largura);
  };
  TCadPessoasReceitaFederal p;
  p.CPFCNPJ = SoNumeros(e.cnpj).isEmpty() ? SoNumeros(cnpjConsultado) : SoNumeros(e.cnpj);
  p.CPFCNPJ = p.CPFCNPJ.left(18);
  p.RazaoSocial = cabe(e.razaoSocial, 60);
  p.Fantasia = cabe(e.fantasia, 60);
  p.Endereco = cabe(e.endereco, 60);
  p.Numero = cabe(e.numero, 8);
  p.Complemento = cabe(e.complemento, 60);
  p.Bairro = cabe(e.bairro, 60);
  p.Cep = SoNumeros(e.cep).left(9);
  p.Email = TransliteraLatin1(e.email.trimmed()).left(500);
  p.Telefone = SoNumeros(e.telefone).left(16);
  return p;
}
