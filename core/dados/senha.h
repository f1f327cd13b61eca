#pragma once
#include <QString>

// The stored form of a password: MD5Hex of MD5Hex of the password as typed
// (the login and the users registry enter passwords in upper case).
QString DigestoSenha(const QString& senha);

// Upper case of the letters "a" to "z" only, as the special-permission check
// treats a typed name and password.
QString MaiusculasAscii(const QString& texto);
