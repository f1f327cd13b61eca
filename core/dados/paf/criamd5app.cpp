#include "core/dados/paf/criamd5app.h"

#include <QDir>
#include <stdexcept>

#include "core/dados/paf/chaves.h"
#include "core/dados/paf/ead.h"
#include "core/dados/utils/formatos.h"

namespace {

// The files the program is delivered with, each with its registered digest.
const QList<RegistroN3> kArquivos = {
    {QStringLiteral("capicom.dll"), QStringLiteral("9130CCE19B5DB3D2E31F9F789263FC4A")},
    {QStringLiteral("companytec.dll"), QStringLiteral("8BA3BC1EF48F67A4F7819D11026A8996")},
    {QStringLiteral("DarumaFrameWork.dll"), QStringLiteral("A4EDED52A7846EEF4172AC5236996643")},
    {QStringLiteral("dbxfb.dll"), QStringLiteral("C1FF3209BF93907A06DCDC16B61ED5DE")},
    {QStringLiteral("DllInscE32.dll"), QStringLiteral("FB4DFB3058D3AB4853AB2D018A4DE3AE")},
    {QStringLiteral("iconv.dll"), QStringLiteral("4D6A365A7BABC3096E68995CEE5B990C")},
    {QStringLiteral("inpout32.dll"), QStringLiteral("6A8E111CA6BEE1186B23909BB176897D")},
    {QStringLiteral("LeituraMFDBin.dll"), QStringLiteral("7B1E9D4A19C0B7CD5BCE3F9521BFED88")},
    {QStringLiteral("libeay32.dll"), QStringLiteral("5616F371CDB18A355299F33BE40023EF")},
    {QStringLiteral("libxml2.dll"), QStringLiteral("AA6A9D38427F2596CA6E8D1CDE189218")},
    {QStringLiteral("libxmlsec.dll"), QStringLiteral("A28E5D34FE6E158111E30C0B43A7E806")},
    {QStringLiteral("libxmlsec-openssl.dll"), QStringLiteral("E380F53703F538C1EA41F41CC2F3DF77")},
    {QStringLiteral("libxslt.dll"), QStringLiteral("4413211AD339BD73684A0988D6561EC2")},
    {QStringLiteral("msvcr71.dll"), QStringLiteral("CA2F560921B7B8BE1CF555A5A18D54C3")},
    {QStringLiteral("msxml5.dll"), QStringLiteral("88854964DC147CC8448E261EC78B4FE4")},
    {QStringLiteral("msxml5r.dll"), QStringLiteral("0BFC74F778AB5F87EFC48B81557E53FA")},
    {QStringLiteral("QrCode_DarumaFramework.dll"), QStringLiteral("A41FDFD0BE1B07C5A31ACF9296412CC5")},
    {QStringLiteral("ssleay32.dll"), QStringLiteral("48EFA5223DCC76D6A46C11BF32030608")},
    {QStringLiteral("zlib1.dll"), QStringLiteral("5006EAAB6F921A1C44AAB7C93AD0BD95")},
};

QString Coluna(const std::optional<Row>& linha, const char* nome) {
  return linha ? linha->str(QLatin1String(nome)) : QString();
}

}  // namespace

void PreencherHeader(RegistroN1& N1, const std::optional<Row>& desenvolvedora) {
  N1.UF = Coluna(desenvolvedora, "ESTADO");
  N1.CNPJ = SoNumeros(Coluna(desenvolvedora, "CNPJ"));
  N1.IE = SoNumeros(Coluna(desenvolvedora, "IE"));
  N1.IM = SoNumeros(Coluna(desenvolvedora, "IM"));
  N1.RAZAOSOCIAL = Coluna(desenvolvedora, "RAZAO");
}

RegistroPAF CriaMD5app(Database& db, const QString& pastaPrograma, const QString& arquivoPrograma) {
  const std::optional<Row> desenvolvedora = db.selectOne(QStringLiteral("SELECT * FROM DESENVOLVEDORA"));
  const QString pasta = QDir(pastaPrograma).filePath(QStringLiteral("PAF_ECF"));
  if (!QDir().mkpath(pasta))
    throw std::runtime_error(QStringLiteral("Não foi possível criar a pasta %1.").arg(pasta).toStdString());
  ArquivoRegistroN arquivo;
  PreencherHeader(arquivo.N1, desenvolvedora);
  arquivo.N2 = {Coluna(desenvolvedora, "LAUDOPAF"), QStringLiteral("Velmora"), Coluna(desenvolvedora, "VERSAOPAF")};
  arquivo.N3 << RegistroN3{arquivoPrograma, QStringLiteral("998713439E395EC13B4DD126AF5DABE8")} << kArquivos;
  QString chave;
  PAFPAFGetKeyRSA(chave);
  RegistroPAF r;
  r.caminho = QDir(pasta).filePath(QStringLiteral("PAF_N.txt"));
  GravaRegistroN(r.caminho, arquivo, chave.toLatin1());
  r.md5 = MD5Arquivo(r.caminho);
  return r;
}
