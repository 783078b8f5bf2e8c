#!/bin/sh
# Extracts Debian's i386 Java runtime into <dir>/root for the i386 smoke
# test of the Java bridge (the machine's own JDK is x86-64): the package is
# fetched with apt-get download and unpacked with dpkg -x, nothing is
# installed. Its lib/jvm.cfg is an absolute link into /etc: replaced by a
# copy of the file the package carries.
set -eu
dir=$1
mkdir -p "$dir"
cd "$dir"
rm -rf root ./*.deb
apt-get download -q openjdk-17-jre-headless:i386
dpkg -x openjdk-17-jre-headless_*_i386.deb root
jre=root/usr/lib/jvm/java-17-openjdk-i386
rm -f "$jre/lib/jvm.cfg"
cp root/etc/java-17-openjdk/jvm-i386.cfg "$jre/lib/jvm.cfg"
rm -f ./*.deb
touch "$jre/lib/server/libjvm.so"
