#include "tools/camadas/camadas.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <algorithm>

namespace camadas {
namespace {

QString Le(const QString& caminho) {
  QFile f(caminho);
  return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// Sources (.cpp, .h) under the folder or the file itself, tests/ left out, relative to raiz.
QStringList Fontes(const QString& raiz, const QString& caminho) {
  const QDir base(raiz);
  const QString completo = base.filePath(caminho);
  if (QFileInfo(completo).isFile()) return {caminho};
  QStringList r;
  QDirIterator it(completo, {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString rel = base.relativeFilePath(it.next());
    if (!rel.contains(QLatin1String("/tests/"))) r << rel;
  }
  r.sort();
  return r;
}

bool Dentro(const QString& arquivo, const QString& caminho) {
  return arquivo == caminho || arquivo.startsWith(caminho + QLatin1Char('/'));
}

// The escape at texto[i] (after the backslash) read as the character it stands for.
QChar Escape(QChar c) {
  switch (c.unicode()) {
    case 'n': case 'r': case 't': case 'v': case 'f': return QLatin1Char(' ');
    default: return c;
  }
}

// What may stand between two literals that the code joins into one text:
// names (prefixes such as QStringLiteral, variables), "+" and "%".
bool Juncao(QStringView entre) {
  for (const QChar c : entre)
    if (!(c.isSpace() || c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('+') ||
          c == QLatin1Char('%') || c == QLatin1Char('(') || c == QLatin1Char(')') || c == QLatin1Char(':')))
      return false;
  return true;
}

// The variable a literal is assigned to ("s = ", "c.sql = x + ") or appended
// to ("s += "), from the code just before it; empty for neither.
struct Destino {
  QString nome;
  bool acrescenta = false;
};
Destino DestinoDe(const QString& antes) {
  static const QRegularExpression atribuicao(
      QStringLiteral("([A-Za-z_][\\w.]*(?:->[\\w.]+)*)\\s*(\\+?)(?<![=<>!*/%&|^-])=\\s*[\\w\\s():+%]*$"));
  const QRegularExpressionMatch m = atribuicao.match(antes);
  if (!m.hasMatch()) return {};
  return {m.captured(1), !m.captured(2).isEmpty()};
}

// After the closing brace of a list: ".join(" (directly or after the ")" of a
// constructor call) joins the list's literals into one text.
bool ListaUnida(QStringView depois) {
  static const QRegularExpression une(QStringLiteral("^\\s*\\)?\\s*\\.\\s*join\\s*\\("));
  return une.match(depois.left(80).toString()).hasMatch();
}

// One include of a source: its line, the name as written, whether in angle
// brackets, and for a quoted name the file of this tree it names (looked up
// as the compiler looks: beside the including file first, "../x.h" too, then
// from the root; empty when generated, as a .moc, or not of this tree).
struct Inclusao {
  int linha = 0;
  QString nome;
  bool sistema = false;
  QString incluido;
};

QList<Inclusao> Inclusoes(const QString& raiz, const QString& arquivo) {
  // Within one line, so that the match starts on the include's own line.
  static const QRegularExpression include(QStringLiteral("^[ \\t]*#[ \\t]*include[ \\t]*([<\"])([^>\"\\n]+)[>\"]"),
                                          QRegularExpression::MultilineOption);
  const QString fonte = Le(QDir(raiz).filePath(arquivo));
  QList<Inclusao> r;
  for (auto it = include.globalMatch(fonte); it.hasNext();) {
    const QRegularExpressionMatch m = it.next();
    Inclusao inc;
    inc.linha = int(QStringView(fonte).left(m.capturedStart()).count(QLatin1Char('\n'))) + 1;
    inc.nome = m.captured(2);
    inc.sistema = m.captured(1) == QLatin1String("<");
    if (!inc.sistema) {
      const auto daArvore = [&](const QString& c) {
        return !c.startsWith(QLatin1String("../")) && QFileInfo::exists(QDir(raiz).filePath(c));
      };
      const QString aoLado = QDir::cleanPath(QFileInfo(arquivo).path() + QLatin1Char('/') + inc.nome);
      const QString daRaiz = QDir::cleanPath(inc.nome);
      inc.incluido = daArvore(aoLado) ? aoLado : daArvore(daRaiz) ? daRaiz : QString();
    }
    r << inc;
  }
  return r;
}

}  // namespace

QList<Literal> Literais(const QString& fonte) {
  QList<Literal> r;
  int linha = 1;
  qsizetype fimAnterior = -1;  // where the previous literal ended
  QString entre;               // the code since then, comments left out
  qsizetype atual = -1;        // the text the previous literal went into
  QHash<QString, qsizetype> variaveis;  // the text each variable was last given
  QList<qsizetype> chaves;              // for each open brace, the number of texts before it
  const qsizetype n = fonte.size();
  for (qsizetype i = 0; i < n;) {
    const QChar c = fonte[i];
    if (c == QLatin1Char('/') && i + 1 < n && fonte[i + 1] == QLatin1Char('/')) {
      while (i < n && fonte[i] != QLatin1Char('\n')) ++i;
      continue;
    }
    if (c == QLatin1Char('/') && i + 1 < n && fonte[i + 1] == QLatin1Char('*')) {
      const qsizetype fim = fonte.indexOf(QLatin1String("*/"), i + 2);
      const qsizetype ate = fim < 0 ? n : fim + 2;
      linha += int(QStringView(fonte).mid(i, ate - i).count(QLatin1Char('\n')));
      i = ate;
      entre += QLatin1Char(' ');
      continue;
    }
    if (c == QLatin1Char('\'')) {  // a character literal (or a digit separator): skipped
      ++i;
      while (i < n && fonte[i] != QLatin1Char('\'') && fonte[i] != QLatin1Char('\n')) i += fonte[i] == QLatin1Char('\\') ? 2 : 1;
      ++i;
      entre += QLatin1Char('c');
      continue;
    }
    if (c == QLatin1Char('"')) {
      const int inicio = linha;
      QString texto;
      // A raw literal: R"delim( ... )delim", with its prefix (u8R, LR...).
      if (i > 0 && fonte[i - 1] == QLatin1Char('R')) {
        const qsizetype abre = fonte.indexOf(QLatin1Char('('), i);
        const QString fecho = QLatin1Char(')') + fonte.mid(i + 1, abre - i - 1) + QLatin1Char('"');
        const qsizetype fim = abre < 0 ? -1 : fonte.indexOf(fecho, abre);
        const qsizetype ate = fim < 0 ? n : fim + fecho.size();
        texto = fonte.mid(abre + 1, (fim < 0 ? n : fim) - abre - 1);
        linha += int(texto.count(QLatin1Char('\n')));
        texto.replace(QLatin1Char('\n'), QLatin1Char(' '));
        i = ate;
      } else {
        ++i;
        while (i < n && fonte[i] != QLatin1Char('"') && fonte[i] != QLatin1Char('\n')) {
          if (fonte[i] == QLatin1Char('\\') && i + 1 < n) {
            if (fonte[i + 1] == QLatin1Char('\n')) ++linha;
            texto += Escape(fonte[i + 1]);
            i += 2;
          } else {
            texto += fonte[i++];
          }
        }
        ++i;
      }
      // The prefix letters and macro names before the literal belong to the junction.
      if (fimAnterior >= 0 && atual >= 0 && Juncao(entre)) {
        r[atual].texto += texto;
      } else {
        // Only the statement the literal is in: the code after the last ";" or brace.
        const qsizetype corte = std::max({entre.lastIndexOf(QLatin1Char(';')), entre.lastIndexOf(QLatin1Char('{')),
                                          entre.lastIndexOf(QLatin1Char('}'))});
        const Destino d = DestinoDe(entre.mid(corte + 1));
        if (d.acrescenta && variaveis.contains(d.nome)) {
          atual = variaveis.value(d.nome);
          r[atual].texto += texto;
        } else {
          atual = r.size();
          r.append({inicio, texto});
          if (!d.nome.isEmpty()) variaveis.insert(d.nome, atual);
        }
      }
      fimAnterior = i;
      entre.clear();
      continue;
    }
    if (c == QLatin1Char('{')) chaves.append(r.size());
    if (c == QLatin1Char('}') && !chaves.isEmpty()) {
      // A list of literals joined by ".join(...)": one text, its items apart.
      const qsizetype primeiro = chaves.takeLast();
      if (r.size() - primeiro > 1 && ListaUnida(QStringView(fonte).mid(i + 1))) {
        for (qsizetype k = primeiro + 1; k < r.size(); ++k) r[primeiro].texto += QLatin1Char(' ') + r[k].texto;
        r.resize(primeiro + 1);
        for (auto it = variaveis.begin(); it != variaveis.end(); ++it) it.value() = qMin(it.value(), primeiro);
        atual = primeiro;
      }
    }
    if (c == QLatin1Char('\n')) ++linha;
    entre += c;
    ++i;
  }
  return r;
}

bool PareceSql(const QString& texto) {
  static const QRegularExpression sql(
      QStringLiteral("\\bSELECT\\b.*\\bFROM\\b|\\bINSERT\\s+INTO\\b|\\bDELETE\\s+FROM\\b|\\bMERGE\\s+INTO\\b|"
                     // UPDATE <table> [[AS] <alias>] SET, the table's name quoted or not
                     "\\bUPDATE\\s+(\"[^\"]+\"|[\\w$]+)(\\s+(AS\\s+)?\\w+)?\\s+SET\\b|"
                     "\\bEXECUTE\\s+(PROCEDURE|BLOCK|STATEMENT)\\b|"
                     "\\b(CREATE|RECREATE|ALTER|DROP)\\s+(TABLE|VIEW|INDEX|PROCEDURE|TRIGGER|SEQUENCE|GENERATOR|DOMAIN|"
                     "EXCEPTION)\\b"),
      QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
  return sql.match(texto).hasMatch();
}

QList<Violacao> SqlForaDosDados(const QString& raiz, const QStringList& pastas, const QStringList& dados) {
  QList<Violacao> r;
  for (const QString& pasta : pastas)
    for (const QString& arquivo : Fontes(raiz, pasta)) {
      if (std::any_of(dados.begin(), dados.end(), [&](const QString& d) { return Dentro(arquivo, d); })) continue;
      for (const Literal& l : Literais(Le(QDir(raiz).filePath(arquivo))))
        if (PareceSql(l.texto)) r.append({arquivo, l.linha, l.texto.simplified().left(120)});
    }
  return r;
}

QList<Violacao> IncludesForaDaOrdem(const QString& raiz, const QList<Camada>& camadas) {
  // The layer of a path: that of the longest prefix naming it, -1 for none.
  const auto camadaDe = [&](const QString& arquivo) {
    int melhor = -1;
    qsizetype tamanho = -1;
    for (int i = 0; i < camadas.size(); ++i)
      for (const QString& c : camadas[i].caminhos)
        if (Dentro(arquivo, c) && c.size() > tamanho) {
          melhor = i;
          tamanho = c.size();
        }
    return melhor;
  };
  static const QRegularExpression semJanelas(
      QStringLiteral("^(QtWidgets|QtGui|QtPrintSupport)/|^Q(Widget|Application|Dialog|MainWindow|Label|LineEdit|"
                     "PushButton|MessageBox|Image|Pixmap|Painter|Font|Printer|Color|Icon)\\b"));
  QList<Violacao> r;
  QSet<QString> vistos;
  for (int nivel = 0; nivel < camadas.size(); ++nivel)
    for (const QString& caminho : camadas[nivel].caminhos)
      for (const QString& arquivo : Fontes(raiz, caminho)) {
        if (camadaDe(arquivo) != nivel || vistos.contains(arquivo)) continue;
        vistos.insert(arquivo);
        for (const Inclusao& inc : Inclusoes(raiz, arquivo)) {
          if (inc.sistema) {
            if (nivel == 0 && semJanelas.match(inc.nome).hasMatch())
              r.append({arquivo, inc.linha, QStringLiteral("%1 (a camada %2 não usa janelas)").arg(inc.nome, camadas[0].nome)});
            continue;
          }
          if (inc.incluido.isEmpty()) continue;  // generated (.moc), or not of this tree
          const int dela = camadaDe(inc.incluido);
          if (dela > nivel || dela < 0)
            r.append({arquivo, inc.linha,
                      QStringLiteral("%1 (%2 inclui %3)")
                          .arg(inc.nome, camadas[nivel].nome, dela < 0 ? QStringLiteral("fora das bibliotecas") : camadas[dela].nome)});
        }
      }
  return r;
}

QList<Violacao> PastasEmCiclo(const QString& raiz, const QStringList& pastas) {
  struct Aresta {
    QString de;
    Inclusao inc;
  };
  QList<Aresta> arestas;
  int fundo = 0;  // the depth of the deepest folder
  for (const QString& pasta : pastas)
    for (const QString& arquivo : Fontes(raiz, pasta)) {
      fundo = qMax(fundo, int(QFileInfo(arquivo).path().count(QLatin1Char('/'))) + 1);
      for (const Inclusao& inc : Inclusoes(raiz, arquivo))
        if (!inc.incluido.isEmpty() && !inc.incluido.contains(QLatin1String("/tests/"))) arestas.append({arquivo, inc});
    }
  // The folder of a file seen at a depth: its first folders, as many as the depth.
  const auto pastaDe = [](const QString& arquivo, int profundidade) {
    return QFileInfo(arquivo).path().split(QLatin1Char('/')).mid(0, profundidade).join(QLatin1Char('/'));
  };
  QList<Violacao> r;
  QSet<QString> vistas;
  for (int profundidade = 1; profundidade <= fundo; ++profundidade) {
    QHash<QString, QSet<QString>> inclui;
    for (const Aresta& a : std::as_const(arestas)) {
      const QString de = pastaDe(a.de, profundidade), para = pastaDe(a.inc.incluido, profundidade);
      if (de != para) inclui[de].insert(para);
    }
    // Whether folder `de` reaches folder `ate` through the includes.
    const auto alcanca = [&](const QString& de, const QString& ate) {
      QSet<QString> visitadas{de};
      QStringList fila{de};
      while (!fila.isEmpty()) {
        const QString p = fila.takeFirst();
        for (const QString& q : inclui.value(p)) {
          if (q == ate) return true;
          if (!visitadas.contains(q)) {
            visitadas.insert(q);
            fila << q;
          }
        }
      }
      return false;
    };
    for (const Aresta& a : std::as_const(arestas)) {
      const QString de = pastaDe(a.de, profundidade), para = pastaDe(a.inc.incluido, profundidade);
      const QString chave = a.de + QLatin1Char(':') + QString::number(a.inc.linha);
      if (de == para || vistas.contains(chave) || !alcanca(para, de)) continue;
      vistas.insert(chave);
      r.append({a.de, a.inc.linha, QStringLiteral("%1 (%2/ inclui %3/, que inclui %2/)").arg(a.inc.nome, de, para)});
    }
  }
  std::sort(r.begin(), r.end(), [](const Violacao& a, const Violacao& b) {
    return a.arquivo != b.arquivo ? a.arquivo < b.arquivo : a.linha < b.linha;
  });
  return r;
}

QList<Violacao> FontesForaDasBibliotecas(const QString& raiz, const QStringList& pastas, const QList<Camada>& bibliotecas) {
  const QDir base(raiz);
  QHash<QString, QStringList> onde;  // each source, relative to the root: the libraries that build it
  for (const Camada& b : bibliotecas)
    for (const QString& fonte : b.caminhos) onde[QDir::cleanPath(base.relativeFilePath(fonte))] << b.nome;
  QList<Violacao> r;
  for (const QString& pasta : pastas)
    for (const QString& arquivo : Fontes(raiz, pasta)) {
      const QStringList libs = onde.value(arquivo);
      if (libs.isEmpty()) r.append({arquivo, 0, QStringLiteral("em nenhuma biblioteca")});
      if (libs.size() > 1) r.append({arquivo, 0, QStringLiteral("em mais de uma biblioteca: ") + libs.join(QStringLiteral(", "))});
      const bool pastaDados = (QLatin1Char('/') + arquivo).contains(QLatin1String("/dados/"));
      const bool camadaDados = libs.contains(QLatin1String("dados"));
      if (pastaDados && !libs.isEmpty() && !camadaDados)
        r.append({arquivo, 0, QStringLiteral("numa pasta dados/ fora da camada de dados")});
      if (!pastaDados && camadaDados) r.append({arquivo, 0, QStringLiteral("na camada de dados fora de uma pasta dados/")});
    }
  return r;
}

QList<Violacao> TestesNaoRegistrados(const QString& raiz, const QStringList& pastas, const QStringList& registrados) {
  const QDir base(raiz);
  QList<Violacao> r;
  for (const QString& pasta : pastas) {
    QStringList testes;
    QDirIterator it(base.filePath(pasta), {QStringLiteral("tst_*.cpp"), QStringLiteral("xcb_*.cpp")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
      const QString rel = base.relativeFilePath(it.next());
      if (QFileInfo(rel).path().endsWith(QLatin1String("/tests")) && !registrados.contains(QFileInfo(rel).completeBaseName()))
        testes << rel;
    }
    testes.sort();
    for (const QString& t : std::as_const(testes)) r.append({t, 0, QStringLiteral("teste não registrado")});
  }
  return r;
}

}  // namespace camadas
