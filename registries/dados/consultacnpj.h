#pragma once
#include <QByteArray>
#include <QDate>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>

class QNetworkAccessManager;
class QNetworkReply;
class QNetworkRequest;

// The lookup of a company's registration by CNPJ at a registry service over
// HTTP. The service is the site's: its address is configured in
// trelixconfig.ini (section [CONSULTACNPJ]), and its answer is read by one
// replaceable interpreter, so that a site whose service answers otherwise
// replaces only that.
//
// The exchange the built-in interpreter expects:
//   GET  <URL>/captcha                 -> 200, a PNG picture; the session cookie it sets ties the
//                                         captcha to the next query
//   POST <URL>/consulta  cnpj=<14 digits>&captcha=<text>
//                                      -> 200 {"situacao": "ENCONTRADA", "empresa": {...}}
//                                         200 {"situacao": "NAO_ENCONTRADA"}
//                                         any status {"erro": "<text for the user>"}
// An answer is read up to 1 MB, a captcha picture up to 4 MB; redirects are
// followed only within the configured host, at most 5, and one that does not
// say where (no Location) fails; an answer cut short or any other failure of
// the connection fails the request. The answer's texts are taken without
// control characters; a negative number (the street number's text included)
// makes it unreadable.
// The company's fields: cnpj, tipo, razao_social, porte, abertura (dd/MM/yyyy
// or yyyy-MM-dd), fantasia, logradouro, numero, complemento, bairro,
// municipio, uf, cep, situacao, cnae_principal, cnaes_secundarios (a list of
// texts), email, telefone.

// A company as the service describes it.
struct EmpresaReceita {
  QString cnpj, tipo, razaoSocial, porte;
  QDate abertura;
  QString fantasia, endereco, numero, complemento, bairro, cidade, uf, cep, situacao, cnae1;
  QStringList cnae2;
  QString email, telefone;
};

// What the people registry takes over from a company found (Confirmar).
struct TCadPessoasReceitaFederal {
  QString CPFCNPJ, RazaoSocial, Fantasia, Endereco, Numero, Complemento, Bairro, Cep, Email, Telefone;
};

// A refusal or failure of the service, in words for the user.
class ErroConsultaCnpj : public std::runtime_error {
 public:
  explicit ErroConsultaCnpj(const QString& texto) : std::runtime_error(texto.toStdString()) {}
};

// The service's answer to a query, read: the company, or nullopt when the
// CNPJ is not registered. Throws ErroConsultaCnpj for a refusal (a wrong
// captcha) or an answer it cannot read.
using InterpretaCnpj = std::function<std::optional<EmpresaReceita>(int status, const QByteArray& corpo)>;
std::optional<EmpresaReceita> InterpretaCnpjJson(int status, const QByteArray& corpo);

struct ConfigConsultaCnpj {
  QUrl endereco;              // "URL"; empty: not configured
  int tempoLimiteMs = 30000;  // "TEMPOLIMITE", in seconds in the file
};
// Reads [CONSULTACNPJ] of the configuration file beside the program.
ConfigConsultaCnpj LeConfigConsultaCnpj();

class ServicoConsultaCnpj {
 public:
  explicit ServicoConsultaCnpj(ConfigConsultaCnpj config, InterpretaCnpj interpreta = InterpretaCnpjJson);
  ~ServicoConsultaCnpj();

  // A new captcha picture (PNG). Throws ErroConsultaCnpj.
  QByteArray Captcha();
  // The company of the CNPJ (its digits are sent), checked with the captcha
  // typed; nullopt when not registered. removerEspacosDuplos collapses runs
  // of blanks in the texts returned. Throws ErroConsultaCnpj.
  std::optional<EmpresaReceita> Consulta(const QString& cnpj, const QString& captcha, bool removerEspacosDuplos);

  // While a request waits, the caller's events keep being processed (the
  // window repaints; its buttons are the caller's to disable).
  bool ocupado() const { return ocupado_; }

  // The most read of an answer and of a captcha picture: a longer one is
  // abandoned as it arrives, with a message.
  static constexpr qint64 kLimiteResposta = 1024 * 1024;
  static constexpr qint64 kLimiteCaptcha = 4 * 1024 * 1024;
  // Redirects followed within the configured host.
  static constexpr int kMaximoRedirecionamentos = 5;

 private:
  QByteArray Pede(const std::function<QNetworkReply*(const QNetworkRequest&)>& envia, QNetworkRequest pedido,
                  int* status, qint64 limite, const QString& oque);
  QByteArray Espera(QNetworkReply* resposta, int* status, qint64 limite, const QString& oque, QUrl* destino);
  QNetworkRequest Pedido(const QString& caminho) const;
  QUrl Endereco(const QString& caminho) const;

  ConfigConsultaCnpj config_;
  InterpretaCnpj interpreta_;
  std::unique_ptr<QNetworkAccessManager> rede_;
  bool ocupado_ = false;
};

// The company as the people record takes it: the CNPJ the service returned
// (digits), texts the database cannot hold transliterated to Latin-1, each
// value cut to its column's width.
TCadPessoasReceitaFederal ParaCadastroPessoa(const EmpresaReceita& e, const QString& cnpjConsultado);

// The text with every character outside Latin-1 replaced by its nearest
// Latin-1 form (letters without their marks, typographic quotes and dashes
// as plain ones), or "?".
QString TransliteraLatin1(const QString& texto);
