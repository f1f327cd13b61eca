#pragma once
#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

// A file's bytes, empty when it cannot be read.
inline QByteArray LeArquivo(const QString& caminho) {
  QFile f(caminho);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A temporary folder of small files written byte for byte (c1.ini, c2.ini...).
class ArquivosTeste {
 public:
  QString escreve(const QByteArray& bytes) {
    const QString caminho = dir_.filePath(QStringLiteral("c%1.ini").arg(++n_));
    QFile f(caminho);
    if (f.open(QIODevice::WriteOnly)) f.write(bytes);
    return caminho;
  }
  QString caminho(const QString& nome) const { return dir_.filePath(nome); }

 private:
  QTemporaryDir dir_;
  int n_ = 0;
};
