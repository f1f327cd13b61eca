#pragma once
#include <QByteArray>
#include <QHash>
#include <QString>
#include <QTcpServer>
#include <QUrl>

// A stand-in for a company registry service on 127.0.0.1, speaking the
// exchange ServicoConsultaCnpj expects: GET /captcha gives a PNG and a
// session cookie; POST /consulta answers for a CNPJ when the captcha typed is
// the session's. Each case sets what it needs.
class ServidorCnpjTeste : public QObject {
  Q_OBJECT
 public:
  // How the query (or, for CaptchaEnorme, the captcha) is answered.
  enum class Modo {
    Normal,
    Lento,
    Malformado,
    ErroInterno,
    Interminavel,      // 200, then a JSON text that never ends
    Enorme,            // a well-formed answer of a few MB
    CaptchaEnorme,     // a PNG picture of a few MB
    Redireciona,       // 307 to redirecionaPara
    RedirecionaLaco,   // 307 to itself, forever
    RedirecionaSemDestino,  // 302 without a Location
    Cortada,           // 200 and its headers, then the connection closed
    NumeroEnorme,      // "cnpj": 1e300
  };

  ServidorCnpjTeste();
  QUrl url() const;

  // The captcha text every session's picture shows.
  QString captcha = QStringLiteral("AB12C");
  // Companies by their 14 digits, as the "empresa" object of the answer.
  QHash<QString, QByteArray> empresas;
  Modo modo = Modo::Normal;
  int atrasoMs = 0;  // Lento: how long the answer waits
  QUrl redirecionaPara;  // Redireciona

  // What the service saw.
  int captchasEnviados = 0;
  int consultas = 0;
  int redirecionamentos = 0;
  QString ultimoCnpj;
  bool ultimaComSessao = false;

  // A plain 1x1 PNG picture.
  static QByteArray Png();

 private:
  void Atende(class QTcpSocket* s);
  void Responde(QTcpSocket* s, int status, const QByteArray& tipo, const QByteArray& corpo,
                const QByteArray& cabecalhos = QByteArray());
  void Interminavel(QTcpSocket* s);
  QTcpServer servidor_;
  QHash<QString, bool> sessoes_;
  int proximaSessao_ = 1;
};
